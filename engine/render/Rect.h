#pragma once
// A rectangle by its lower-left corner and size; a camera's viewport is one in
// screen fractions (0..1, and beyond for viewports partly off-screen).
#include "engine/TypeRegistry.h"

namespace eng {

struct Rect {
    ENG_STRUCT(Rect)
    float x = 0, y = 0, width = 1, height = 1;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
