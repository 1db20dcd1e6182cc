/*
 * Registers Rect's four stored fields by name with the engine's type registry.
 */
#include "engine/render/Rect.h"

namespace eng {

ENG_REGISTER(Rect) {
    ENG_FIELD(x);
    ENG_FIELD(y);
    ENG_FIELD(width);
    ENG_FIELD(height);
}

}  // namespace eng
