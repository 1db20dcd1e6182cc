#pragma once
// A ragdoll limb: twists about axis between lowTwistLimit and highTwistLimit and
// swings within a cone, swing1Limit about swingAxis and swing2Limit about the axis
// square to both (degrees).
#include "engine/physics/Joint.h"

namespace eng {

class CharacterJoint : public Joint {
    ENG_OBJECT(CharacterJoint, Joint)

    const Vector3& swingAxis() const { return swingAxis_; }
    void setSwingAxis(const Vector3& a);
    float lowTwistLimit() const { return lowTwistLimit_; }
    void setLowTwistLimit(float degrees);
    float highTwistLimit() const { return highTwistLimit_; }
    void setHighTwistLimit(float degrees);
    float swing1Limit() const { return swing1Limit_; }
    void setSwing1Limit(float degrees);
    float swing2Limit() const { return swing2Limit_; }
    void setSwing2Limit(float degrees);

    JointDesc jointDesc() const override;

private:
    Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwistLimit_ = -20.0f;
    float highTwistLimit_ = 70.0f;
    float swing1Limit_ = 40.0f;
    float swing2Limit_ = 40.0f;
};

}  // namespace eng
