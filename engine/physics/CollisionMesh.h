#pragma once
// Triangles for a mesh collider: a vertex list and three indices per triangle, in
// the owning object's local space (before its scale). Immutable once shared; the
// world builds its search tree once per mesh and shares it between colliders.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace eng {

class CollisionMesh {
public:
    CollisionMesh() = default;
    CollisionMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices)
        : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

    // Empty when usable; otherwise what is wrong (no triangles, a count that is not
    // a multiple of 3, an index past the vertex list, a non-finite vertex).
    std::string Validate() const;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace eng
