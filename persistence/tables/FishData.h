#pragma once
// The fish that can be caught, one row each. Static data only: nothing reads it.
#include <string>

#include "engine/Component.h"

class FishData : public eng::Component {
    ENG_OBJECT(FishData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
