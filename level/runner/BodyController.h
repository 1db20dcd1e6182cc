#pragma once
// A trigger-based alternative to the ragdoll twin's contacts: at creation each of
// its ten bones gets a BodyTrigger and its collider becomes a trigger, so that
// anything entering a bone from its height or above knocks the runner down.
// Nothing adds it; it works wherever a template carries it.
#include "engine/Component.h"
#include "engine/GameObject.h"

class BodyController : public eng::Component {
    ENG_OBJECT(BodyController, eng::Component)

    eng::Ref<eng::GameObject> spine, left_thigh, right_thigh, left_calf, right_calf, left_forearm, right_forearm,
        left_arm, right_arm, head;

    void Awake() override;
};
