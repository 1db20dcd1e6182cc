#pragma once
// The older two-character selection: shows one of two models, "Character"
// buttons switch between them ("Next" forward, others back), "Start" goes into
// play with {"scene": level path, "character": character path}, "Back" returns
// to the level list on the level's scene, the back key to the level list.
#include <array>
#include <string>

#include "framework/scenes/SceneManager.h"
#include "ui/older/ButtonListenner.h"

class CharactorButton : public ButtonListenner {
    ENG_OBJECT(CharactorButton, ButtonListenner)

    Qv::Scenes::SceneManager* scenemanager = nullptr;
    eng::Json tt = eng::Json::object();  // the play scene's parameters
    eng::Ref<eng::GameObject> Shop_Dialog;
    eng::Ref<eng::GameObject> Shop_Dialog_Call_Page;
    std::string scene;                    // the level path, "Scenes/1/lv_1" by default
    int32_t character_num = 2;
    std::array<eng::Ref<eng::GameObject>, 2> characters;  // the shown models
    std::array<std::string, 2> characters_path;            // the play scene's character paths
    int32_t choosed_num = 0;

    void Awake() override;
    void ButtonClick(eng::GameObject* button) override;
    void Update() override;

    // A copy of the template at path; null (logged) when it cannot be made.
    eng::GameObject* InitResources(const std::string& path);
    // The scene number of a level path ("Scenes/3/lv_2" gives 3); 1 when the path
    // names none.
    static int SceneNumberOf(const std::string& levelPath);
};
