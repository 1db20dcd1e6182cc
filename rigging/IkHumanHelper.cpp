/*
 * Ties the humanoid arm helper to the shared solver: Awake records the set-up pose and makes the
 * correction objects, then each LateUpdate runs the human variant of the solve on the pose it
 * finds.
 */
#include "rigging/IkHumanHelper.h"

#include "rigging/IkArmSolve.h"

ENG_REGISTER(IkHumanHelper) {
    ENG_FIELD(isEnable);
    ENG_FIELD(adjustAnimation);
    ENG_FIELD(upperArm);
    ENG_FIELD(foreArm);
    ENG_FIELD(hand);
    ENG_FIELD(elbowTarget);
    ENG_FIELD(target);
    ENG_FIELD(transition);
    ENG_FIELD(upperArmStartRotation);
    ENG_FIELD(foreArmStartRotation);
    ENG_FIELD(handStartRotation);
    ENG_FIELD(targetRelativeStartPosition);
    ENG_FIELD(elbowTargetRelativeStartPosition);
    ENG_FIELD(upperArmAxisCorrection);
    ENG_FIELD(foreArmAxisCorrection);
    ENG_FIELD(handAxisCorrection);
}

// This must come before the first solve, which throws when a correction object is missing.
void IkHumanHelper::Awake() { IkArmSolve::SetUp(*this); }

void IkHumanHelper::LateUpdate() {
    // Only this call looks at isEnable; calling CalculateIk directly solves regardless.
    if (isEnable) CalculateIk();
}

void IkHumanHelper::CalculateIk() { IkArmSolve::Solve<true>(*this); }

void IkHumanHelper::BoneLookAt(eng::Transform* transform, eng::Transform* transformParent,
                               const eng::Vector3& targetPosition) {
    const eng::Vector3 up = eng::Math::Up();
    transform->LookAt(transform->position() + 10.0f * glm::cross(transformParent->position() - targetPosition, up), up);
    const eng::Vector3 from = eng::Math::EulerAngles(foreArmStartRotation);
    const eng::Vector3 to = eng::Math::EulerAngles(handStartRotation);
    transform->setRotation(transformParent->rotation() * eng::Math::FromToRotation(from, to));
}
