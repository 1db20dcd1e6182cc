#pragma once
// A stand-in for a body part of the keyboard test rig: its `car` is the rig.
#include "engine/Component.h"
#include "engine/GameObject.h"

class RopeRigPart : public eng::Component {
    ENG_OBJECT(RopeRigPart, eng::Component)

    eng::Ref<eng::GameObject> car;
};
