/*
 * Keeps the chosen scene as text such as "3/" and joins it with a level button's name to form the
 * level path for the character selection. Awake takes the first scene from the stored parameters,
 * and later clicks on scene tabs replace it. The shop sees every click first, and only those it
 * declines choose a tab, open a level or go back.
 */
#include "ui/older/GameListButton.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "ui/common/UiTree.h"
#include "ui/older/OlderShop.h"

ENG_REGISTER(GameListButton) {
    ENG_FIELD(used);
    ENG_FIELD(scene);
    ENG_FIELD(Shop_Dialog);
    ENG_FIELD(Shop_Dialog_Call_Page);
}

namespace {
constexpr const char* kGameListButtonTag = "GameListButton";
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string GameListButton::SceneOf(const std::optional<eng::Json>& params) {
    // Missing or null parameters are a normal way to arrive, so they give scene 1 without the
    // warning that other unusable values get.
    if (!params || params->is_null()) return "1/";
    const eng::Json& p = *params;
    // The table form needs a whole number: {"scene_num": 3} gives "3/", while 3.5 falls through to
    // the warning.
    if (p.is_object() && p.contains("scene_num") && p["scene_num"].is_number_integer())
        return std::to_string(p["scene_num"].get<int>()) + "/";
    if (p.is_string()) {
        const std::string s = p.get<std::string>();
        // The older text is returned unchanged, so it must already begin with a digit and end with
        // the slash that the level path needs.
        if (s.size() >= 2 && Digit(s[0]) && s.back() == '/') return s;
    }
    eng::Log::warn(kGameListButtonTag, "scene parameters " + p.dump() + " name no scene; scene 1 is shown");
    return "1/";
}

std::string GameListButton::LevelOf(const std::string& buttonName) {
    if (buttonName.rfind("lv_", 0) != 0) return "";
    // Scanning starts after the three characters of "lv_": "lv_12_Button" stops at 5 and gives
    // "lv_12", while "lv_x" stays at 3 and gives an empty text.
    size_t end = 3;
    while (end < buttonName.size() && Digit(buttonName[end])) ++end;
    return end == 3 ? "" : buttonName.substr(0, end);
}

void GameListButton::Awake() {
    scenemanager = Qv::Scenes::SceneManager::GetInstance();
    scene = SceneOf(OwnSceneParams());
    // The tab is looked up while the dialog is still active; once hidden, neither would be found.
    Shop_Dialog = OlderShop::FindDialog();
    Shop_Dialog_Call_Page = OlderShop::FindFirstTab();
    if (eng::GameObject* shop = Shop_Dialog.get()) UiTree::SetActiveRecursively(shop, false);
    ButtonListenner::Awake();
}

void GameListButton::ButtonClick(eng::GameObject* button) {
    const std::string& name = button->name();
    eng::Log::info(kGameListButtonTag, name);
    if (OlderShop::Click(button, Shop_Dialog, Shop_Dialog_Call_Page)) return;
    // This test is looser than LevelOf, so a name with "lv" elsewhere gets here and is turned away
    // with a warning.
    if (UiTree::Contains(name, "lv")) {
        const std::string level = LevelOf(name);
        if (level.empty()) {
            eng::Log::warn(kGameListButtonTag, "\"" + name + "\" is no level button (\"lv_\" and a number)");
            return;
        }
        // With scene "3/" and level "lv_2" this makes "Scenes/3/lv_2", a plain text value, which
        // is the form the character selection accepts.
        const eng::Json data = "Scenes/" + scene + level;
        LoadThroughLoading("Character", &data);
    } else if (UiTree::Contains(name, "Scene")) {
        if (used && used->gameObject() == button) return;
        eng::ui::UISprite* tab = button->GetComponent<eng::ui::UISprite>();
        // The old tab is switched off before used is overwritten, as used is the only link to it.
        if (eng::ui::UISprite* old = used.get()) old->setSpriteName("scene_group_item_off");
        if (tab) tab->setSpriteName("scene_group_item_on");
        used = tab;
        // The tab's first digit is its scene (its first character when it has none).
        char number = name.empty() ? '1' : name[0];
        for (char c : name)
            if (Digit(c)) {
                number = c;
                break;
            }
        scene = std::string(1, number) + "/";
    } else if (UiTree::Contains(name, "Back")) {
        eng::SceneManager::LoadScene("SceneList");
    }
}

void GameListButton::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::SceneManager::LoadScene("SceneList");
}
