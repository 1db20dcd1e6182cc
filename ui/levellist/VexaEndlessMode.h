#pragma once
// The endless-mode page: its leaderboard overlay, back to "Main", and "Play_Button"
// into the character screen in endless mode.
#include "ui/route/UIButtonListenner.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Qv::Scenes {
class SceneManager;
}

class VexaEndlessMode : public UIButtonListenner {
    ENG_OBJECT(VexaEndlessMode, UIButtonListenner)

    eng::Ref<eng::GameObject> Rank_Dialog;
    Qv::Scenes::SceneManager* sceneManager = nullptr;
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void Awake() override;
    void Update() override;
    bool ButtonClick(Qv::UI::UIEvent* button) override;

private:
    void Load(const char* scene);
};
