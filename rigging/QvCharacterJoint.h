#pragma once
// Marks a character joint in the editor. Carries no data and does nothing.
#include "engine/Component.h"

class QvCharacterJoint : public eng::Component {
    ENG_OBJECT(QvCharacterJoint, eng::Component)
};
