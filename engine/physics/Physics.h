#pragma once
// Scene queries and world settings, for game code. Ray casts look into every
// loaded scene's world, see transforms moved this frame, never hit triggers, and
// pick layers by mask (bit n = layer n; -257 is every layer but 8). Without a
// limit a ray stops at PhysicsWorld::kMaxRayDistance.
#include <limits>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kAllLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = kAllLayers);

    static Vector3 gravity();
    static void setGravity(const Vector3& g);

    // The layer collision matrix (layers 0..31; others are ignored).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Pushes transforms moved since the last step to the worlds now.
    static void SyncTransforms();
};

}  // namespace eng
