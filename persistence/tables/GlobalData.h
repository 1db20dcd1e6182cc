#pragma once
// Tuning constants of casting, reeling, line tension, fish growth and energy. Static data only: nothing reads it.
#include <string>

#include "engine/Component.h"

class GlobalData : public eng::Component {
    ENG_OBJECT(GlobalData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
