#pragma once
// A piece of a falling group (the children of one parent): hangs (kinematic) until
// anything that is not ground touches a piece, then the whole group falls. Only a
// reset (FloatPlatformReset) makes it hang again. On the low tier the component
// removes itself and the piece keeps the body settings of the level content.
#include "engine/Component.h"
#include "engine/Transform.h"

class GameController;

class FloatPlatform : public eng::Component {
    ENG_OBJECT(FloatPlatform, eng::Component)

    eng::Ref<eng::Transform> tan;  // the sibling named "tan"
    eng::Ref<GameController> game;

    void Awake() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    // Releases the piece: its body falls under gravity.
    void gogogo();
    // Waits 2 s, then releases the "tan" sibling's body. Nothing starts it.
    eng::Routine test();
};
