#pragma once
// The older on-screen pad: it records the state of its four buttons for a reader
// the scene supplies. v is the horizontal input: 1 while right is held, -1 while
// left is held (the button pressed last wins; letting it go hands back to the
// other one still held), 0 with neither.
#include "engine/Component.h"
#include "engine/GameObject.h"

class ButtonController : public eng::Component {
    ENG_OBJECT(ButtonController, eng::Component)

    eng::Ref<eng::GameObject> left;
    eng::Ref<eng::GameObject> right;
    eng::Ref<eng::GameObject> jump;
    eng::Ref<eng::GameObject> crouch;
    float v = 0;
    bool inputjump = false;
    bool inputcrouch = false;
    bool b_left = false;
    bool b_right = false;

    void Start() override;
    void Left(eng::GameObject* button, bool state);
    void Right(eng::GameObject* button, bool state);
    void Crouch(eng::GameObject* button, bool state);
    void Jump(eng::GameObject* button);
};
