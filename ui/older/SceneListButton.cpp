/*
 * Turns a click on a scene button into a scene number and hands it to the level list by way of the
 * loading screen. Awake finds the shop's objects and hides the dialog before the base class hooks
 * the buttons, and the shop gets the first say on each click.
 */
#include "ui/older/SceneListButton.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "ui/common/UiTree.h"
#include "ui/older/OlderShop.h"

ENG_REGISTER(SceneListButton) {
    ENG_FIELD(Shop_Dialog);
    ENG_FIELD(Shop_Dialog_Call_Page);
}

void SceneListButton::Awake() {
    eng::Resources::UnloadUnusedAssets();
    scenemanager = Qv::Scenes::SceneManager::GetInstance();
    // The dialog and its tab must be found before the dialog is hidden, since the search skips
    // inactive objects.
    Shop_Dialog = OlderShop::FindDialog();
    Shop_Dialog_Call_Page = OlderShop::FindFirstTab();
    if (eng::GameObject* shop = Shop_Dialog.get()) UiTree::SetActiveRecursively(shop, false);
    ButtonListenner::Awake();
}

void SceneListButton::ButtonClick(eng::GameObject* button) {
    if (OlderShop::Click(button, Shop_Dialog, Shop_Dialog_Call_Page)) return;
    const std::string& name = button->name();
    eng::Log::info("SceneListButton", name);
    if (UiTree::Contains(name, "scene")) {
        // The level list reads its scene from {"scene_num": n}; the first digit of
        // the button's name is the scene.
        int scene = 0;
        // Only one digit is used: "scene_3" gives 3, and "scene_12" gives 1.
        for (char c : name)
            if (std::isdigit(static_cast<unsigned char>(c))) {
                scene = c - '0';
                break;
            }
        // A name without a digit and a name whose first digit is 0 both end up here.
        if (scene == 0) {
            eng::Log::warn("SceneListButton", "\"" + name + "\" names no scene number; scene 1 is opened");
            scene = 1;
        }
        const eng::Json data{{"scene_num", scene}};
        LoadThroughLoading("GameList", &data);
    } else if (UiTree::Contains(name, "Back")) {
        eng::SceneManager::LoadScene("Main");
    }
}

void SceneListButton::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::SceneManager::LoadScene("Main");
}
