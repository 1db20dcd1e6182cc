/*
 * Supplies the exponential easing that SpringPanel shares, and a component that applies it to a
 * local or world position until it is close enough to snap.
 */
#include "engine/ui/SpringPosition.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::SpringPosition) {
    ENG_FIELD(target);
    ENG_FIELD(strength);
    ENG_FIELD(worldSpace);
    ENG_FIELD(ignoreTimeScale);
}

// Strength 10 over 0.1 s closes about 0.63 of the gap; two steps of 0.05 s close the same share,
// so frame rate doesn't matter. A negative dt counts as 0.
float SpringLerp(float strength, float dt) { return 1 - std::exp(-strength * std::max(dt, 0.0f)); }

SpringPosition* SpringPosition::Begin(GameObject* go, const Vector3& pos, float strength) {
    auto* s = go->GetComponent<SpringPosition>();
    if (!s) s = go->AddComponent<SpringPosition>();
    s->target = pos;
    s->strength = strength;
    s->setEnabled(true);
    return s;
}

void SpringPosition::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    Vector3 cur = worldSpace ? transform()->position() : transform()->localPosition();
    Vector3 next = cur + (target - cur) * SpringLerp(strength, dt);
    // Close enough: a hundredth of a unit of the space it moves in.
    bool done = glm::length(target - next) < 0.01f * (worldSpace ? transform()->lossyScale().x : 1.0f);
    if (done) next = target;
    if (worldSpace) transform()->setPosition(next);
    else transform()->setLocalPosition(next);
    if (done) {
        // Must precede onFinished, or a restart made by a handler would be switched off.
        setEnabled(false);
        onFinished();
    }
}

}  // namespace eng::ui
