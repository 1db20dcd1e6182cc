#pragma once
// Turns about axis through the anchor, optionally within limits and driven by a
// motor.
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/JointMotor.h"

namespace eng {

class HingeJoint : public Joint {
    ENG_OBJECT(HingeJoint, Joint)

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    const JointLimits& limits() const { return limits_; }
    void setLimits(const JointLimits& l);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    const JointMotor& motor() const { return motor_; }
    void setMotor(const JointMotor& m);
    // Degrees from where the joint was made; 0 while not built.
    float angle() const;

    JointDesc jointDesc() const override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
};

}  // namespace eng
