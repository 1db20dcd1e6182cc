#pragma once
// Eases its object toward a target position, fast at first and slower near the
// end (each frame closes 1 - e^(-strength x dt) of the gap), then snaps, switches
// itself off and raises onFinished.
#include "engine/Component.h"
#include "engine/ui/Delegate.h"

namespace eng::ui {

class SpringPosition : public Component {
    ENG_OBJECT(SpringPosition, Component)

    Vector3 target{0, 0, 0};
    float strength = 10;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    Delegate<> onFinished;

    static SpringPosition* Begin(GameObject* go, const Vector3& pos, float strength);
    void Update() override;
};

// The share of a gap a spring closes in dt seconds.
float SpringLerp(float strength, float dt);

}  // namespace eng::ui
