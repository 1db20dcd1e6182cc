#pragma once
// Keeps the offset to its target that it had at its first frame.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class FollowPoint : public eng::Component {
    ENG_OBJECT(FollowPoint, eng::Component)

    eng::Ref<eng::Transform> target;  // scene setting
    eng::Vector3 distance{0};         // own position minus the target's, taken at the first frame

    void Start() override;
    void Update() override;
};
