/*
 * Builds both character models when the screen is created and keeps the second one hidden, then
 * turns clicks into a model swap, a move into play or a return to the level list. Awake gathers
 * what ButtonClick later relies on: the level path from the scene parameters, the table tt and the
 * shop's objects. A click is offered to the shop first and reaches the screen's own buttons only
 * when the shop declines it.
 */
#include "ui/older/CharactorButton.h"

#include <cctype>
#include <exception>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "framework/res/ResManager.h"
#include "ui/common/UiTree.h"
#include "ui/older/OlderShop.h"

ENG_REGISTER(CharactorButton) {
    ENG_FIELD(Shop_Dialog);
    ENG_FIELD(Shop_Dialog_Call_Page);
    ENG_FIELD(scene);
    ENG_FIELD(character_num);
    ENG_FIELD(characters);
    ENG_FIELD(characters_path);
    ENG_FIELD(choosed_num);
}

namespace {
constexpr const char* kCharactorButtonTag = "CharactorButton";
}

int CharactorButton::SceneNumberOf(const std::string& levelPath) {
    // "Scenes/" + the scene number + "/" + the level: the number may have more than
    // one digit, and a path too short to hold one goes back to scene 1.
    const std::string prefix = "Scenes/";
    // Zero means that no number was read, so "Scenes/0/lv_1" also falls back to scene 1.
    int n = 0;
    if (levelPath.rfind(prefix, 0) == 0)
        for (size_t at = prefix.size(); at < levelPath.size() && n < 1000; ++at) {
            // Digits add up until another character or the bound stops them: "Scenes/12/lv_3"
            // gives 1, then 12, and ends at "/". The n < 1000 test keeps n at 9999 or below, so
            // the int cannot overflow.
            const char c = levelPath[at];
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            n = n * 10 + (c - '0');
        }
    if (n == 0) {
        eng::Log::warn(kCharactorButtonTag, "level path \"" + levelPath + "\" names no scene; going back to scene 1");
        return 1;
    }
    return n;
}

eng::GameObject* CharactorButton::InitResources(const std::string& path) {
    try {
        // A failed model must not stop the screen from opening, so the exception ends here and the
        // callers check for null before they show or hide a model.
        return Qv::Res::ResManager::Instantiate(path);
    } catch (const std::exception& e) {
        eng::Log::error(kCharactorButtonTag, "model \"" + path + "\": " + e.what());
        return nullptr;
    }
}

void CharactorButton::Awake() {
    scenemanager = Qv::Scenes::SceneManager::GetInstance();
    character_num = 2;
    choosed_num = 0;
    characters[0] = InitResources("CharacterShow/woman01");
    characters[1] = InitResources("CharacterShow/man01");
    characters_path = {"Character/woman01", "Character/man01"};
    // Exactly the model at choosed_num, here 0, should be visible; ButtonClick keeps this up by
    // hiding the old one before showing the new one.
    if (eng::GameObject* second = characters[1].get()) UiTree::SetActiveRecursively(second, false);
    std::optional<eng::Json> params = OwnSceneParams();
    scene = params && params->is_string() ? params->get<std::string>() : "Scenes/1/lv_1";
    tt = eng::Json{{"scene", scene}};
    // Both lookups come before the dialog is hidden, because they find active objects only.
    Shop_Dialog = OlderShop::FindDialog();
    Shop_Dialog_Call_Page = OlderShop::FindFirstTab();
    if (eng::GameObject* shop = Shop_Dialog.get()) UiTree::SetActiveRecursively(shop, false);
    ButtonListenner::Awake();
}

void CharactorButton::ButtonClick(eng::GameObject* button) {
    const std::string& name = button->name();
    eng::Log::info(kCharactorButtonTag, name);
    if (OlderShop::Click(button, Shop_Dialog, Shop_Dialog_Call_Page)) return;
    // The first matching word wins, so a name with both "Start" and "Character" starts play.
    if (UiTree::Contains(name, "Start")) {
        // A second Start (the first load still on its way) replaces the choice.
        tt["character"] = characters_path[static_cast<size_t>(choosed_num)];
        LoadThroughLoading("Playing", &tt);
    } else if (UiTree::Contains(name, "Back")) {
        // The number is stored under the name of the scene about to load, before the load is asked
        // for: "Scenes/3/lv_2" leaves {"scene_num": 3}.
        scenemanager->SetSceneParams("GameList", eng::Json{{"scene_num", SceneNumberOf(scene)}});
        eng::SceneManager::LoadScene("GameList");
    } else if (UiTree::Contains(name, "Character")) {
        // The index still points to the old model here; it changes only after that model is
        // hidden.
        if (eng::GameObject* shown = characters[static_cast<size_t>(choosed_num)].get())
            UiTree::SetActiveRecursively(shown, false);
        if (UiTree::Contains(name, "Next")) choosed_num = (choosed_num + 1) % 2;
        else choosed_num = choosed_num == 0 ? 1 : 0;
        if (eng::GameObject* now = characters[static_cast<size_t>(choosed_num)].get())
            UiTree::SetActiveRecursively(now, true);
    }
}

void CharactorButton::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::SceneManager::LoadScene("GameList");
}
