/*
 * Turns the offset between listener and source into a gain and a pan, then fades both towards
 * plain playback as the blend falls.
 */
#include "engine/audio/SpatialAudio.h"

#include <algorithm>
#include <cmath>

namespace eng {

float SpatialAudio::DistanceGain(const SpatialParams& p, float distance) {
    // The floor keeps lo / d from dividing by zero, and hi is never below lo, as clamp requires.
    float lo = std::max(p.minDistance, 1e-4f);
    float hi = std::max(p.maxDistance, lo);
    float d = std::clamp(distance, lo, hi);
    if (p.rolloff == AudioRolloff::Linear) return hi > lo ? 1.0f - (d - lo) / (hi - lo) : 1.0f;
    return lo / d;
}

SpatialResult SpatialAudio::Compute(const SpatialParams& p, const glm::vec3& listenerPosition,
                                    const glm::vec3& listenerRight, const glm::vec3& sourcePosition) {
    float blend = std::clamp(p.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0) return {};
    glm::vec3 offset = sourcePosition - listenerPosition;
    float distance = glm::length(offset);
    float gain = DistanceGain(p, distance);
    float pan = 0;
    float rightLength = glm::length(listenerRight);
    if (distance > 1e-5f && rightLength > 1e-5f) pan = glm::dot(offset / distance, listenerRight / rightLength);
    // At blend 0.5 a distance gain of 0.25 becomes 1 - 0.75 * 0.5 = 0.625.
    return {1.0f + (gain - 1.0f) * blend, std::clamp(pan * blend, -1.0f, 1.0f)};
}

}  // namespace eng
