#pragma once
// Sets the factor by which game time runs (0 pauses it).
#include "engine/Time.h"

namespace Qv::Games {

class GameTimeHelper {
public:
    static void TimeScale(float scale) { eng::Time::setTimeScale(scale); }
};

}  // namespace Qv::Games
