#pragma once
// Keeps the anchor points of two bodies together and lets them turn freely: the
// links of a rope.
#include "engine/physics/Joint.h"

namespace eng {

class PointToPointJoint : public Joint {
    ENG_OBJECT(PointToPointJoint, Joint)
    JointDesc jointDesc() const override;
};

}  // namespace eng
