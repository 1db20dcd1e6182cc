/*
 * Keeps the swing axis and the twist and swing limits of a character joint and copies them into a
 * JointDesc on request. Each setter stores its value before calling changed, so a description
 * taken from then on includes it.
 */
#include "engine/physics/CharacterJoint.h"

namespace eng {

ENG_REGISTER(CharacterJoint) {
    ENG_PROPERTY(swingAxis, swingAxis, setSwingAxis);
    ENG_PROPERTY(lowTwistLimit, lowTwistLimit, setLowTwistLimit);
    ENG_PROPERTY(highTwistLimit, highTwistLimit, setHighTwistLimit);
    ENG_PROPERTY(swing1Limit, swing1Limit, setSwing1Limit);
    ENG_PROPERTY(swing2Limit, swing2Limit, setSwing2Limit);
}

void CharacterJoint::setSwingAxis(const Vector3& a) {
    swingAxis_ = a;
    changed();
}
void CharacterJoint::setLowTwistLimit(float d) {
    lowTwistLimit_ = d;
    changed();
}
void CharacterJoint::setHighTwistLimit(float d) {
    highTwistLimit_ = d;
    changed();
}
void CharacterJoint::setSwing1Limit(float d) {
    swing1Limit_ = d;
    changed();
}
void CharacterJoint::setSwing2Limit(float d) {
    swing2Limit_ = d;
    changed();
}

// Fields not named here keep the defaults of JointDesc. Designated initialisers must follow the
// order in which JointDesc declares its fields, so reordering either side alone breaks the build.
JointDesc CharacterJoint::jointDesc() const {
    return {.kind = JointKind::Character,
            .swingAxis = swingAxis_,
            .lowTwistLimit = lowTwistLimit_,
            .highTwistLimit = highTwistLimit_,
            .swing1Limit = swing1Limit_,
            .swing2Limit = swing2Limit_};
}

}  // namespace eng
