#pragma once
// Places its camera once behind a target at a fixed pitch, and draws a debug line
// where the camera looks.
#include "engine/Component.h"
#include "engine/GameObject.h"

class CameraFollow : public eng::Component {
    ENG_OBJECT(CameraFollow, eng::Component)

    static constexpr int kIgnoredLayerMask = -257;  // every layer but 8

    eng::Ref<eng::GameObject> target;
    float zoomSpeed = 0.5f;
    float movingSpeed = 1;
    float rotateSpeed = 1;
    float distance = 1;
    float viewAngle = 20;  // degrees

    void Start() override;
    void Update() override;
};
