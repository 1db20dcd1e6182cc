#pragma once
// The shop's items with their properties and prices. Static data only: nothing reads it.
#include <string>

#include "engine/Component.h"

class PropsData : public eng::Component {
    ENG_OBJECT(PropsData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
