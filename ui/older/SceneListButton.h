#pragma once
// The older scene list ("SceneList"): a "scene" button opens the level list on
// that scene through the loading screen, "Back" and the back key return to "Main".
#include "framework/scenes/SceneManager.h"
#include "ui/older/ButtonListenner.h"

class SceneListButton : public ButtonListenner {
    ENG_OBJECT(SceneListButton, ButtonListenner)

    Qv::Scenes::SceneManager* scenemanager = nullptr;
    eng::Ref<eng::GameObject> Shop_Dialog;
    eng::Ref<eng::GameObject> Shop_Dialog_Call_Page;

    void Awake() override;
    void ButtonClick(eng::GameObject* button) override;
    void Update() override;
};
