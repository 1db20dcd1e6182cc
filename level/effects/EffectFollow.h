#pragma once
// Moves an effect by as much as its target moved since the last frame. With `pp`
// zero at the start, the effect's own position acts as its offset from the target.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class EffectFollow : public eng::Component {
    ENG_OBJECT(EffectFollow, eng::Component)

    eng::Vector3 pp{0};            // the target's last seen position
    eng::Ref<eng::GameObject> tt;  // the target (scene setting)

    void Update() override;
};
