#pragma once
// Static triangles, for scenery, in the object's local space: the triangles of a
// mesh asset ("sharedMesh", every sub-mesh), or when there is none a vertex list
// and three indices per triangle given directly ("vertices", "triangles"). The
// triangles are taken when set; later edits of the mesh asset are not followed.
// A mesh on a moving body should be kinematic; dynamic bodies want primitives.
// Rays and bodies meet both faces of a triangle.
#include <memory>
#include <vector>

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Collider.h"

namespace eng {

class Mesh;

class MeshCollider : public Collider {
    ENG_OBJECT(MeshCollider, Collider)

    std::shared_ptr<Mesh> sharedMesh() const { return sharedMesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);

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
    std::shared_ptr<Mesh> sharedMesh_;
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    mutable std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace eng
