#pragma once
// Holds two bodies (or a body and the world) rigidly together.
#include "engine/physics/Joint.h"

namespace eng {

class FixedJoint : public Joint {
    ENG_OBJECT(FixedJoint, Joint)
    JointDesc jointDesc() const override;
};

}  // namespace eng
