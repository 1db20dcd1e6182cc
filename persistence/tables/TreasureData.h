#pragma once
// The treasures that can be found, each in a treasure set. Static data only: nothing reads it.
#include <string>

#include "engine/Component.h"

class TreasureData : public eng::Component {
    ENG_OBJECT(TreasureData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
