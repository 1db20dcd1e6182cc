/*
 * Draws one level tile from the profile's record for its level in the chosen scene. Awake collects
 * the child objects, reads the level number from the object's name and subscribes to the scene and
 * level events, then calls both handlers once for the current state. SetScene redraws the whole
 * tile, while setLevel only swaps the button sprite.
 */
#include "ui/levellist/LvButtonListener.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Init.h"
#include "profile/info/Level.h"
#include "ui/common/UiTree.h"
#include "ui/levellist/LevelTime.h"

ENG_REGISTER(LvButtonListener) {
    ENG_FIELD(star);
    ENG_FIELD(lv);
    ENG_FIELD(scene);
    ENG_FIELD(time_text);
    ENG_FIELD(lv_name_text);
    ENG_FIELD(key);
    ENG_FIELD(page_locked);
    ENG_FIELD(page_lv);
    ENG_FIELD(s);
    ENG_FIELD(choose);
    ENG_FIELD(unchoose);
}

namespace {
Corvel::Constant::MyEnvironment& env() { return Corvel::Constant::MyEnvironment::GetInstance(); }
}  // namespace

void LvButtonListener::Awake() {
    star_a = {};
    star_b = {};
    find(transform());
    scene = env().Scene();
    const std::string& name = gameObject()->name();
    try {
        size_t used = 0;
        lv = std::stoi(name, &used);
        // stoi stops at the first character that is not a digit, so "7b" would pass as 7.
        // Comparing the length used rejects it.
        if (used != name.size()) throw std::invalid_argument(name);
    } catch (const std::exception&) {
        throw std::invalid_argument("level tile \"" + name + "\" must be named by its level number");
    }
    // The number must be read before this, since the new name no longer starts with a digit.
    gameObject()->setName("lv_" + std::to_string(lv));
    env().onHandleAction.add(this, &LvButtonListener::SetScene);
    env().onLevelChange.add(this, &LvButtonListener::setLevel);
    subscribed_ = true;
    SetScene(scene);
    setLevel(env().Lv());
}

void LvButtonListener::OnDestroy() {
    // When Awake throws over a bad name nothing was subscribed, so there is nothing to remove.
    if (!subscribed_) return;
    env().onHandleAction.remove(this, &LvButtonListener::SetScene);
    env().onLevelChange.remove(this, &LvButtonListener::setLevel);
}

// Walks the whole subtree and picks parts by exact name. A missing part leaves its reference as it
// was, and the drawing code skips null ones.
void LvButtonListener::find(eng::Transform* a) {
    for (eng::Transform* c : a->children()) {
        find(c);
        eng::GameObject* g = c->gameObject();
        const std::string& n = g->name();
        if (n == "time") time_text = g->GetComponent<eng::ui::UILabel>();
        if (n == "lv") lv_name_text = g->GetComponent<eng::ui::UILabel>();
        for (size_t i = 0; i < 3; ++i) {
            if (n == "star_a_0" + std::to_string(i + 1)) star_a[i] = g;
            if (n == "star_b_0" + std::to_string(i + 1)) star_b[i] = g;
        }
        if (n == "button_locked") page_locked = g;
        if (n == "button_lv") page_lv = g;
        if (n == "button_01") s = g->GetComponent<eng::ui::UISprite>();
    }
}

void LvButtonListener::SetScene(int sc) {
    scene = sc;
    // Scene 2 and level 7 give "level_2_7", which must exist in the profile; otherwise the tile
    // throws.
    key = "level_" + std::to_string(scene) + "_" + std::to_string(lv);
    if (eng::ui::UILabel* t = lv_name_text.get()) t->text = LevelTime::Caption(scene, lv);
    l = env().getLevel(key);
    if (!l) throw std::out_of_range("LvButtonListener: no level record " + key);
    star = l->star;
    if (eng::ui::UILabel* t = time_text.get()) t->text = LevelTime::Format(l->best_time);
    UiTree::SetActiveRecursively(page_locked.get(), l->have != 1);
    // The loop below only switches stars off, so the page is switched on in full first to undo
    // what the last scene hid.
    UiTree::SetActiveRecursively(page_lv.get(), true);
    for (int i = 0; i < 3; ++i) {
        // Each of the three places has a star_a and a star_b, and one of them is hidden. With 2
        // stars, star_b goes at places 1 and 2 and star_a at place 3.
        eng::GameObject* g = (i < star ? star_b : star_a)[static_cast<size_t>(i)].get();
        if (g) g->SetActive(false);
    }
}

void LvButtonListener::setLevel(int level) {
    if (level == lv) Choose();
    else Unchoose();
}

void LvButtonListener::Choose() {
    if (eng::ui::UISprite* sp = s.get()) sp->setSpriteName(choose);
}

void LvButtonListener::Unchoose() {
    if (eng::ui::UISprite* sp = s.get()) sp->setSpriteName(unchoose);
}
