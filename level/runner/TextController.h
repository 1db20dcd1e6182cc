#pragma once
// The tutorial level's prompts, on the level controller's object: one prompt at a
// time, each closed once the runner does what it asks. The start of play opens the
// first one, trigger zones along the level the next ones, and getting stuck the
// last one.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class GameController;
class ThirdPersonController;

namespace Corvel::Constant {
class MyEnvironment;
}
namespace eng::ui {
class UILabel;
}

class TextController : public eng::Component {
    ENG_OBJECT(TextController, eng::Component)

    static constexpr int kStuck = 5;

    eng::Ref<ThirdPersonController> car;
    eng::Ref<eng::ui::UILabel> text;
    std::vector<eng::Ref<eng::GameObject>> GesturePage;  // one picture per step
    int num = -1;                                        // the step shown, -1 when none
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;

    void ShowGesture(int step);
    void closeGesture(int step);

private:
    bool done(int step) const;
};
