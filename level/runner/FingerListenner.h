#pragma once
// The level's touch listener, on the level controller's object. This holds the
// values the runner reads and the start of play at the first finger down; the
// movement pad, jump taps, crouch swipes and the HUD test belong to the touch
// input task.
#include "engine/Component.h"
#include "engine/input/FingerEvent.h"

class GameController;

namespace eng {
class FingerGestures;
}

class FingerListenner : public eng::Component {
    ENG_OBJECT(FingerListenner, eng::Component)

    float v = 0;  // movement axis: 2 run forward, -1 walk back, 0 none
    bool inputjump = false;
    bool inputcrouch = false;
    eng::Ref<GameController> gamecontroller;
    int count = -10;  // the movement finger, -10 when none

    void Start() override;
    void OnDestroy() override;

    void OnFingerDown(const eng::FingerEvent& e);

private:
    eng::Ref<eng::FingerGestures> gestures_;
    int downId_ = 0;
};
