/*
 * Checks the shape first, then layer and positions, returning the first problem as text; an empty
 * string means all checks passed.
 */
#include "engine/physics/ColliderDesc.h"

#include <cmath>

namespace eng {

std::string ColliderDesc::Validate() const {
    if (auto err = shape.Validate(); !err.empty()) return "shape: " + err;
    if (layer < 0 || layer > 31) return "layer = " + std::to_string(layer) + " (must be 0..31)";
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(position[i]) || !std::isfinite(localPosition[i])) return "position is not finite";
    return {};
}

}  // namespace eng
