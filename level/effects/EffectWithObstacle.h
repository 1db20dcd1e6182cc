#pragma once
// Marks an effect that belongs to an obstacle; it has no behaviour of its own.
#include "engine/Component.h"

class EffectWithObstacle : public eng::Component {
    ENG_OBJECT(EffectWithObstacle, eng::Component)
};
