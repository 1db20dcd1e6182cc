#pragma once
// A labelled time, marked serialisable. Nothing uses it.
#include <string>

#include "engine/TypeRegistry.h"

class TimeStampInfo {
    ENG_STRUCT(TimeStampInfo)

    std::string label;
    float time = 0;

    template <typename Archive>
    void serialize(Archive& ar) {
        ar(label, time);
    }
};
