#pragma once
// Keeps its object at a fixed offset and turn from a target: every frame the
// object's rotation is the target's turned by targetRotationOffset (Euler degrees),
// and its position the target's plus targetPositionOffset in that turned frame.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class FollowerCamera : public eng::Component {
    ENG_OBJECT(FollowerCamera, eng::Component)

    eng::Ref<eng::GameObject> target;
    eng::Vector3 targetPositionOffset{0};
    eng::Vector3 targetRotationOffset{0};

    // Marks the target with a FollowerCameraTarget pointing back here.
    void InitTarget();

    void Start() override { InitTarget(); }
    void Update() override;
};
