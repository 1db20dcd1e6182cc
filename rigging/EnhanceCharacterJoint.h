#pragma once
// Marks a reinforced character joint in the editor. Carries no data and does nothing.
#include "engine/Component.h"

class EnhanceCharacterJoint : public eng::Component {
    ENG_OBJECT(EnhanceCharacterJoint, eng::Component)
};
