#pragma once
// A trigger volume that drops its hanging ball (gravity on) at any trigger contact.
#include "engine/Component.h"
#include "engine/GameObject.h"

class Ball : public eng::Component {
    ENG_OBJECT(Ball, eng::Component)

    eng::Ref<eng::GameObject> ball;

    void OnTriggerEnter(eng::Collider* other) override;
};
