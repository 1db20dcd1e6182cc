#pragma once
// The achievements and their rewards. Static data only: nothing reads it.
// As shipped, a "," stands before the closing "]": strict JSON readers refuse it.
#include <string>

#include "engine/Component.h"

class AchievementsData : public eng::Component {
    ENG_OBJECT(AchievementsData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
