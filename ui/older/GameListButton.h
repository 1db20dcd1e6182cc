#pragma once
// The older level list: scene tabs choose the scene, a level button ("lv_" and
// the level number) opens the character selection on that level through the
// loading screen, "Back" and the back key return to "SceneList".
//
// The scene comes from the list's scene parameters: the table {"scene_num": n}
// that the scene list and the character selection store (the one the current
// level list reads too), or the older text "n/"; scene 1 without either.
#include <string>

#include "engine/ui/UISprite.h"
#include "framework/scenes/SceneManager.h"
#include "ui/older/ButtonListenner.h"

class GameListButton : public ButtonListenner {
    ENG_OBJECT(GameListButton, ButtonListenner)

    Qv::Scenes::SceneManager* scenemanager = nullptr;
    eng::Ref<eng::ui::UISprite> used;  // the chosen scene tab
    std::string scene = "1/";          // the chosen scene: digit + "/"
    eng::Ref<eng::GameObject> Shop_Dialog;
    eng::Ref<eng::GameObject> Shop_Dialog_Call_Page;

    void Awake() override;
    void ButtonClick(eng::GameObject* button) override;
    void Update() override;

    // "lv_" and the digits after it at the start of a level button's name; empty
    // when the name does not start so.
    static std::string LevelOf(const std::string& buttonName);
    // The scene text ("3/") of the list's stored parameters.
    static std::string SceneOf(const std::optional<eng::Json>& params);
};
