#pragma once
// Bends an arm after the animation of each frame so that the hand reaches
// `target` and the elbow bends towards `elbowTarget`, blended with the animated
// pose by `transition`. The correction objects are aimed from the set-up pose
// (target, hint and bones reset to their set-up offsets and rotations), and the
// hand is finally turned by BoneLookAt. Set-up runs at the first frame.
//
// The helper's own object is moved to the shoulder every solve and keeps the
// correction objects below it: give it an object with no other duty, outside the
// arm. See IkArmSolve for the checks made before anything moves.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class IkHelper : public eng::Component {
    ENG_OBJECT(IkHelper, eng::Component)

    bool isEnable = true;
    eng::Ref<eng::Transform> upperArm;     // shoulder bone
    eng::Ref<eng::Transform> foreArm;      // elbow bone
    eng::Ref<eng::Transform> hand;         // wrist bone
    eng::Ref<eng::Transform> elbowTarget;  // the elbow bends towards it
    eng::Ref<eng::Transform> target;       // the hand reaches it; its rotation goes to the hand's correction
    float transition = 1.0f;               // 0 animated .. 1 solved; clamped and written back every solve
    eng::Quaternion upperArmStartRotation{1, 0, 0, 0};  // world rotations at set-up
    eng::Quaternion foreArmStartRotation{1, 0, 0, 0};
    eng::Quaternion handStartRotation{1, 0, 0, 0};
    eng::Vector3 targetRelativeStartPosition{0};       // target - upperArm at set-up
    eng::Vector3 elbowTargetRelativeStartPosition{0};  // elbowTarget - upperArm at set-up
    eng::Ref<eng::GameObject> upperArmAxisCorrection;
    eng::Ref<eng::GameObject> foreArmAxisCorrection;
    eng::Ref<eng::GameObject> handAxisCorrection;

    void Start() override;
    void LateUpdate() override;

    void CalculateIk();

    // Turns the bone's forward axis square to both the line to the world point and
    // the world up axis: it looks at its own position + 10 x cross(position - point, up).
    // On the point, or right above or below it, the bone keeps its rotation.
    static void BoneLookAt(eng::Transform* transform, const eng::Vector3& worldPosition);
};
