#pragma once
// The humanoid twin of IkHelper: the correction objects are aimed from the
// animated pose, the hand keeps its blended rotation, and with adjustAnimation the
// elbow hint is placed every solve from the animated upper arm (behind and above
// the shoulder: minus its right axis plus its up axis). Set-up runs at creation.
// The start offsets are recorded but not read.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class IkHumanHelper : public eng::Component {
    ENG_OBJECT(IkHumanHelper, eng::Component)

    bool isEnable = true;
    bool adjustAnimation = false;
    eng::Ref<eng::Transform> upperArm;
    eng::Ref<eng::Transform> foreArm;
    eng::Ref<eng::Transform> hand;
    eng::Ref<eng::Transform> elbowTarget;
    eng::Ref<eng::Transform> target;
    float transition = 1.0f;
    eng::Quaternion upperArmStartRotation{1, 0, 0, 0};
    eng::Quaternion foreArmStartRotation{1, 0, 0, 0};
    eng::Quaternion handStartRotation{1, 0, 0, 0};
    eng::Vector3 targetRelativeStartPosition{0};
    eng::Vector3 elbowTargetRelativeStartPosition{0};
    eng::Ref<eng::GameObject> upperArmAxisCorrection;
    eng::Ref<eng::GameObject> foreArmAxisCorrection;
    eng::Ref<eng::GameObject> handAxisCorrection;

    void Awake() override;
    void LateUpdate() override;

    void CalculateIk();

    // Looks at its own position + 10 x cross(parent position - target, up), then
    // takes the parent's rotation times the turn from the forearm's set-up Euler
    // angles to the hand's, both read as directions.
    void BoneLookAt(eng::Transform* transform, eng::Transform* transformParent, const eng::Vector3& targetPosition);
};
