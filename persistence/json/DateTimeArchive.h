#pragma once
// cereal form of eng::DateTime: its six fields in order.
#include "engine/WallClock.h"

namespace eng {

template <typename Archive>
void serialize(Archive& ar, DateTime& d) {
    ar(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

}  // namespace eng
