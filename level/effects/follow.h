#pragma once
// Keeps an effect on its target: every frame at the target's position + `s`. Made
// without a target, it removes itself at its first frame.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class follow : public eng::Component {
    ENG_OBJECT(follow, eng::Component)

    eng::Ref<eng::Transform> tt;  // the target
    eng::Vector3 s{0};            // offset

    void Start() override;
    void Update() override;
};
