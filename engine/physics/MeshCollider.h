#pragma once
// Static triangles, for scenery: a vertex list and three indices per triangle in
// the object's local space. Data files give them as "vertices" and "triangles".
// A mesh on a moving body should be kinematic; dynamic bodies want primitives.
#include <memory>
#include <vector>

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
    ENG_OBJECT(MeshCollider, Collider)

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vector3> v);
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    void setTriangles(std::vector<uint32_t> t);
    // Both at once, so the collider is never rebuilt from a half-set mesh.
    void setMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
    // Shares triangles already built (meshes reused by many colliders).
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);
    const std::shared_ptr<const CollisionMesh>& mesh() const;

    ShapeDesc shapeDesc() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    mutable std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace eng
