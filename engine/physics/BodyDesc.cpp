/*
 * Checks a body's starting values in turn and reports the first bad one, such as "mass = -1.000000
 * (must be > 0)".
 */
#include "engine/physics/BodyDesc.h"

#include <cmath>

namespace eng {

std::string BodyDesc::Validate() const {
    auto bad = [](const char* field, float v) { return std::string(field) + " = " + std::to_string(v); };
    // Written as !(mass > 0) because NaN fails every comparison and is so rejected too; isfinite
    // then catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) return bad("mass", mass) + " (must be > 0)";
    if (!(drag >= 0.0f) || !std::isfinite(drag)) return bad("drag", drag) + " (must be >= 0)";
    if (!(angularDrag >= 0.0f) || !std::isfinite(angularDrag)) return bad("angularDrag", angularDrag) + " (must be >= 0)";
    // Infinity passes here, NaN does not.
    if (!(maxAngularVelocity > 0.0f)) return bad("maxAngularVelocity", maxAngularVelocity) + " (must be > 0)";
    if (layer < 0 || layer > 31) return "layer = " + std::to_string(layer) + " (must be 0..31)";
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(position[i])) return "position is not finite";
    return {};
}

}  // namespace eng
