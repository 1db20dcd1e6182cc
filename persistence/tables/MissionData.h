#pragma once
// The missions with objectives, awards and star thresholds. Static data only: nothing reads it.
// As shipped, a "," stands before the closing "]": strict JSON readers refuse it.
#include <string>

#include "engine/Component.h"

class MissionData : public eng::Component {
    ENG_OBJECT(MissionData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
