#pragma once
// Marks an IK-driven item in the editor. Carries no data and does nothing.
#include "engine/Component.h"

class QvIkItem : public eng::Component {
    ENG_OBJECT(QvIkItem, eng::Component)
};
