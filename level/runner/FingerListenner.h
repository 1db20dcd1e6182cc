#pragma once
// The level's touch listener, on the level controller's object. One half of the
// screen is the movement pad (a horizontal swipe runs forward or walks back, a
// downward swipe crouches), a tap on the other half jumps; the profile's mirrored
// setting swaps the halves. Touches on the HUD (layer 19) are ignored, and the
// first touch starts play wherever it lands.
#include "engine/Component.h"
#include "engine/input/FingerEvent.h"

class GameController;

namespace Corvel::Constant {
class MyEnvironment;
}
namespace eng {
class Camera;
class FingerGestures;
}  // namespace eng

class FingerListenner : public eng::Component {
    ENG_OBJECT(FingerListenner, eng::Component)

    static constexpr int kNone = -10;
    static constexpr int kHudMask = 0x80000;  // layer 19

    float v = 0;  // movement axis: 2 run forward, -1 walk back, 0 none
    bool inputjump = false;
    bool inputcrouch = false;
    eng::Ref<eng::Camera> uiCamera;
    eng::Ref<GameController> gamecontroller;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    int count = kNone;  // the movement finger, -10 when none

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnFingerDown(const eng::FingerEvent& e);
    void OnFingerMove(const eng::FingerEvent& e);
    void OnFingerUp(const eng::FingerEvent& e);
    void repalyEnd();

    // On the jump half of the screen (the right one unless mirrored).
    bool onJumpHalf(float x) const;
    // A ray from the HUD camera through the pixel hits a HUD widget.
    bool onHud(const eng::Vector2& pixel) const;

private:
    eng::Ref<eng::FingerGestures> gestures_;
    int downId_ = 0, moveId_ = 0, upId_ = 0;
};
