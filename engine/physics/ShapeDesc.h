#pragma once
// A collider's geometry in its object's local space. Sizes are before the object's
// scale; `scale` (the object's world scale) is applied when the shape is built, the
// way scaled objects scale their colliders: a box per axis, a sphere by its largest
// axis, a capsule's radius by the larger of its two cross axes and its height by
// its own axis.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/render/Bounds.h"
#include "engine/physics/CollisionMesh.h"

namespace eng {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};  // offset from the object's origin, local units (a mesh has none)
    glm::vec3 size{1.0f};    // box: full size, each > 0
    float radius = 0.5f;     // sphere and capsule, > 0
    float height = 2.0f;     // capsule: end to end including the caps; below 2 * radius it is a sphere
    int direction = 1;       // capsule axis: 0 = x, 1 = y, 2 = z
    std::shared_ptr<const CollisionMesh> mesh;  // mesh only
    glm::vec3 scale{1.0f};   // the object's world scale

    std::string Validate() const;

    // Scaled dimensions as built: box half extents, sphere/capsule radius, capsule
    // distance between the two cap centres.
    glm::vec3 scaledHalfExtents() const;
    float scaledRadius() const;
    float scaledSegment() const;
    glm::vec3 scaledCenter() const { return center * scale; }
    // Volume of the scaled shape (0 for a mesh); weights the centre of mass.
    float volume() const;

    // Exact world box around the shape for an object at this pose: no collision
    // margin, a mesh by its transformed vertices.
    Bounds bounds(glm::vec3 position, glm::quat rotation) const;
};

}  // namespace eng
