#pragma once
// The treasure sets and their coin awards. Static data only: nothing reads it.
#include <string>

#include "engine/Component.h"

class TreasureRewardData : public eng::Component {
    ENG_OBJECT(TreasureRewardData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
