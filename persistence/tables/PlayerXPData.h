#pragma once
// The player levels and their experience bounds. Static data only: nothing reads it.
#include <string>

#include "engine/Component.h"

class PlayerXPData : public eng::Component {
    ENG_OBJECT(PlayerXPData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
