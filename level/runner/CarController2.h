#pragma once
// The runner's ragdoll twin, on the root of its bone hierarchy. Level triggers
// count contacts of its bones as the runner's; the knock-down itself belongs to
// the ragdoll's own task.
#include "engine/Component.h"
#include "engine/GameObject.h"

class CarController2 : public eng::Component {
    ENG_OBJECT(CarController2, eng::Component)

    eng::Ref<eng::GameObject> root;  // the runner
};
