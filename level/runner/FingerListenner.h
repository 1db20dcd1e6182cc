#pragma once
// The level's touch listener, on the level controller's object. One half of the
// screen is the movement pad (a horizontal swipe runs forward or walks back, a
// downward swipe crouches), a tap on the other half jumps; the profile's mirrored
// setting swaps the halves. Touches on the HUD are ignored, and the first touch
// starts play wherever it lands. HUD widgets are the toolkit's, not physics
// colliders, so the HUD test is the toolkit's own hit test: a touch that lands on
// a widget on layer 19 belongs to the HUD, whatever it does there.
//
// On the desktop the keys feed the same pad: while Right/D, Left/A or Down/S/Ctrl
// is held the keys are the movement finger (run, walk back, crouch; the key
// pressed last wins), and Space, Up, W or the right mouse button is a tap on the
// jump half wherever the pointer is, since the left button is busy holding the
// run. The keys keep their meaning with mirrored controls: only the screen's
// halves swap.
#include "engine/Component.h"
#include "engine/input/FingerEvent.h"

class GameController;

namespace Corvel::Constant {
class MyEnvironment;
}
namespace eng {
class FingerGestures;
}  // namespace eng
namespace eng::ui {
class UICamera;
}  // namespace eng::ui

class FingerListenner : public eng::Component {
    ENG_OBJECT(FingerListenner, eng::Component)

    static constexpr int kNone = -10;
    static constexpr int kHudLayer = 19;

    float v = 0;  // movement axis: 2 run forward, -1 walk back, 0 none
    bool inputjump = false;
    bool inputcrouch = false;
    eng::Ref<eng::ui::UICamera> uiCamera;  // the HUD's camera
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
    // The keys' part of the pad, once a frame.
    void KeyPad();

    // On the jump half of the screen (the right one unless mirrored).
    bool onJumpHalf(float x) const;
    // The toolkit's topmost widget under the pixel is a HUD widget (layer 19).
    bool onHud(const eng::Vector2& pixel) const;
    // A tap on the jump half would jump now.
    bool canJump() const;
    // The keys hold the movement pad.
    bool keysHold() const { return keysHold_; }

private:
    eng::Ref<eng::FingerGestures> gestures_;
    int downId_ = 0, moveId_ = 0, upId_ = 0;
    bool keysHold_ = false;
    float keyAxis_ = 0;  // the run or walk-back key pressed last: 2, -1 or 0
};
