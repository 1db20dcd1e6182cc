#pragma once
// On a bone of a BodyController: an object entering the bone's trigger at the
// bone's height or above knocks the runner down (ThirdPersonController::trigger),
// unless the runner is already down or getting up.
#include "engine/Component.h"
#include "engine/GameObject.h"

class BodyTrigger : public eng::Component {
    ENG_OBJECT(BodyTrigger, eng::Component)

    // The nearest object upward from the bone, the bone included, whose name
    // contains "car": the runner.
    eng::Ref<eng::GameObject> car;
    bool daodi = false;
    bool c = false;

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
