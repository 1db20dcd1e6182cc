/*
 * Handles the buttons and back key of the endless mode page. The rank dialog opens and closes in
 * place, while leaving the page goes through the "Loading" scene with the target as its parameter.
 */
#include "ui/levellist/VexaEndlessMode.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "framework/scenes/SceneManager.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaEndlessMode) { ENG_FIELD(Rank_Dialog); }

void VexaEndlessMode::Awake() {
    UIButtonListenner::Awake();
    sceneManager = Qv::Scenes::SceneManager::GetInstance();
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // The dialog starts hidden, whatever state the scene was saved in.
    UiTree::SetActiveRecursively(Rank_Dialog.get(), false);
}

void VexaEndlessMode::Load(const char* scene) {
    sceneManager->SetSceneParams("Loading", eng::Json{{"Scene", scene}});
    eng::SceneManager::LoadScene("Loading");
}

bool VexaEndlessMode::ButtonClick(Qv::UI::UIEvent* ev) {
    const std::string& name = ev->gameObject()->name();
    if (name == "Rank_Button") UiTree::SetActiveRecursively(Rank_Dialog.get(), true);
    else if (name == "Rank_Quit") UiTree::SetActiveRecursively(Rank_Dialog.get(), false);
    else if (name == "back_to_main") Load("Main");
    else if (name == "Play_Button") {
        // The flag is set before the load, so the scenes that follow start with endless mode
        // already chosen.
        environment->endless = true;
        Load("Character");
    } else {
        // An unknown name is reported as not handled.
        return false;
    }
    return true;
}

void VexaEndlessMode::Update() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    // An open rank dialog takes the key press; only the next press leaves the page.
    if (eng::GameObject* r = Rank_Dialog.get(); r && r->activeInHierarchy()) UiTree::SetActiveRecursively(r, false);
    else Load("Main");
}
