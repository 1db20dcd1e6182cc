#pragma once
// A trigger volume that sets its ball rolling (not kinematic) at any trigger contact.
#include "engine/Component.h"
#include "engine/GameObject.h"

class RunBallTrigger : public eng::Component {
    ENG_OBJECT(RunBallTrigger, eng::Component)

    eng::Ref<eng::GameObject> ball;

    void OnTriggerEnter(eng::Collider* other) override;
};
