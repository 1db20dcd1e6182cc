#pragma once
// How far and to which side a positional sound is: gain and pan from the listener's
// pose and the source's position. Logarithmic roll-off (gain = min / distance past
// the minimum distance, held from the maximum distance on), the usual choice for
// game sound; linear roll-off reaches silence at the maximum distance.
#include <glm/glm.hpp>

namespace eng {

enum class AudioRolloff { Logarithmic, Linear };

struct SpatialParams {
    float spatialBlend = 0;   // 0 plain (2D) .. 1 fully positional
    float minDistance = 1;    // units; full volume inside
    float maxDistance = 500;  // units
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
};

struct SpatialResult {
    float gain = 1;
    float pan = 0;
};

class SpatialAudio {
public:
    // listenerRight is the listener's +x axis in world space.
    static SpatialResult Compute(const SpatialParams& p, const glm::vec3& listenerPosition,
                                 const glm::vec3& listenerRight, const glm::vec3& sourcePosition);
    static float DistanceGain(const SpatialParams& p, float distance);
};

}  // namespace eng
