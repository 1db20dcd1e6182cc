/*
 * Builds one level tile from the profile. Start turns the tile's own name and its parent panel
 * into a level number and a scene number, collects the widgets below it by name, fetches the two
 * matching records, and then refresh draws them. Locks, stars and the clear mark are only ever
 * switched off here, so they have to be on in the layout.
 */
#include "ui/levellist/VexaLvItem.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"
#include "ui/levellist/LevelTime.h"
#include "ui/levellist/VexaLvlist.h"

ENG_REGISTER(VexaLvItem) {
    ENG_FIELD(lv_name);
    ENG_FIELD(time);
    ENG_FIELD(starstrip);
    ENG_FIELD(locked);
    ENG_FIELD(clear);
    ENG_FIELD(scene);
    ENG_FIELD(lv);
    ENG_FIELD(list);
}

void VexaLvItem::Start() {
    star_a = {};
    star_b = {};
    const std::string& name = gameObject()->name();
    lv = UiNames::LastDigits(name, 2);
    if (lv < 1) throw std::invalid_argument("level tile \"" + name + "\" must end in two digits, 01 to 10");
    eng::Transform* parent = transform()->parent();
    list = parent ? parent->gameObject()->GetComponent<VexaLvlist>() : nullptr;
    if (!list) throw std::logic_error("level tile \"" + name + "\" is not under a scene panel");
    // VexaLvlist::Awake assigns this number, so the panel must have woken before the tile copies
    // it.
    scene = list->scene;
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    find(transform());
    // The numbers carry no leading zero: level 7 of scene 2 gives "level_2_7".
    const std::string key = "level_" + std::to_string(scene) + "_" + std::to_string(lv);
    l = environment->getLevel(key);
    ss = environment->getScene(scene);
    if (!l || !ss) throw std::out_of_range("level tile \"" + name + "\": no record " + key);
    refresh();
}

void VexaLvItem::find(eng::Transform* t) {
    for (eng::Transform* c : t->children()) find(c);
    eng::GameObject* g = t->gameObject();
    const std::string& n = g->name();
    if (n == "lv") lv_name = g->GetComponent<eng::ui::UILabel>();
    if (UiTree::Contains(n, "time")) time = g->GetComponent<eng::ui::UILabel>();
    if (UiTree::Contains(n, "star_0")) {
        const int i = UiNames::LastDigits(n, 1);
        // The last digit is one-based and the arrays are zero-based, so a name ending in "star_02"
        // goes to slot 1.
        if (i < 1 || i > 3) throw std::out_of_range("star \"" + n + "\" must end in 1 to 3");
        (UiTree::Contains(n, "black") ? star_b : star_a)[static_cast<size_t>(i - 1)] = g;
    }
    if (UiTree::Contains(n, "starstrip")) starstrip = g;
    if (UiTree::Contains(n, "locked")) locked = g;
    if (UiTree::Contains(n, "clear")) clear = g;
    if (n == "gogogo") go = g;
}

void VexaLvItem::refresh() {
    if (l->have == 1) UiTree::SetActiveRecursively(locked.get(), false);
    if (eng::GameObject* strip = starstrip.get()) strip->SetActive(l->have == 1);
    // A level that cannot be started offers no Go.
    if (eng::GameObject* g = go.get()) g->SetActive(l->have == 1);
    // A locked scene shows its panel's lock instead of the tiles' locks.
    if (ss->have == 0) UiTree::SetActiveRecursively(locked.get(), false);
    // Each position keeps one of its two stars. With two stars earned, positions 0 and 1 lose the
    // black one and position 2 loses the gold one.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* g = (i < l->star ? star_b : star_a)[static_cast<size_t>(i)].get();
        if (g) g->SetActive(false);
    }
    if (l->star != 3)
        if (eng::GameObject* c = clear.get()) c->SetActive(false);
    if (eng::ui::UILabel* t = time.get()) t->text = LevelTime::Format(l->best_time);
    if (eng::ui::UILabel* c = lv_name.get()) c->text = LevelTime::Caption(scene, lv);
}
