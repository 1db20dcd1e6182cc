#pragma once
// The spots where fish are caught. Static data only: nothing reads it.
// As shipped, a "," stands before the closing "]": strict JSON readers refuse it.
#include <string>

#include "engine/Component.h"

class SceneData : public eng::Component {
    ENG_OBJECT(SceneData, eng::Component)

    // A JSON text beginning and ending with CR LF, one row per line.
    static const std::string Data;
};
