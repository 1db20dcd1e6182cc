/*
 * Checks a character's dimensions in turn and returns a message for the first bad field, or an
 * empty string.
 */
#include "engine/physics/CharacterDesc.h"

namespace eng {

std::string CharacterDesc::Validate() const {
    if (!(radius > 0.0f)) return "radius = " + std::to_string(radius) + " (must be > 0)";
    // Below twice the radius the round ends would overlap: radius 0.5 needs a height of at least
    // 1.0, which is a sphere.
    if (height < 2.0f * radius) return "height = " + std::to_string(height) + " (must be at least 2 * radius)";
    if (slopeLimit < 0.0f || slopeLimit > 90.0f) return "slopeLimit = " + std::to_string(slopeLimit) + " (must be 0..90)";
    // Zero is allowed, a step as high as the capsule is not.
    if (stepOffset < 0.0f || stepOffset >= height) return "stepOffset = " + std::to_string(stepOffset) + " (must be 0..height)";
    if (!(skinWidth > 0.0f)) return "skinWidth = " + std::to_string(skinWidth) + " (must be > 0)";
    if (layer < 0 || layer > 31) return "layer = " + std::to_string(layer) + " (must be 0..31)";
    return {};
}

}  // namespace eng
