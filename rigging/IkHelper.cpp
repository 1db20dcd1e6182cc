#include "rigging/IkHelper.h"

#include "rigging/IkArmSolve.h"

ENG_REGISTER(IkHelper) {
    ENG_FIELD(isEnable);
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

void IkHelper::Start() { IkArmSolve::SetUp(*this); }

void IkHelper::LateUpdate() {
    if (isEnable) CalculateIk();
}

void IkHelper::CalculateIk() { IkArmSolve::Solve<false>(*this); }

void IkHelper::BoneLookAt(eng::Transform* transform, const eng::Vector3& worldPosition) {
    const eng::Vector3 up = eng::Math::Up();
    const eng::Vector3 at = transform->position();
    const eng::Vector3 aim = 10.0f * glm::cross(at - worldPosition, up);
    // A bone on the point, or straight above or below it, has no such direction:
    // it keeps its rotation rather than take one from rounding noise.
    if (glm::length(aim) < 1e-4f) return;
    transform->LookAt(at + aim, up);
}
