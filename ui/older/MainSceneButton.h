#pragma once
// The older main menu: "Game_Button" opens the level list, "Game2_Button" the
// endless scene through the loading screen; the back key quits.
#include "framework/scenes/SceneManager.h"
#include "ui/older/ButtonListenner.h"

class MainSceneButton : public ButtonListenner {
    ENG_OBJECT(MainSceneButton, ButtonListenner)

    eng::Ref<eng::GameObject> Shop_Dialog;
    eng::Ref<eng::GameObject> Shop_Dialog_Call_Page;
    Qv::Scenes::SceneManager* scenemanager = nullptr;

    void Awake() override;
    void ButtonClick(eng::GameObject* button) override;
    void Update() override;
};
