#pragma once
// A marker on ball triggers; no fields and no behaviour.
#include "engine/Component.h"

class TriggerBall : public eng::Component {
    ENG_OBJECT(TriggerBall, eng::Component)
};
