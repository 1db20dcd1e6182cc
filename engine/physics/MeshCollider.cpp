/*
 * Feeds triangles from a mesh asset or direct lists into a collision mesh. Setters store their
 * input, replace or drop the cached mesh_, then call shapeChanged(); the cache must go first, or
 * shapeDesc() would still return the old triangles.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/render/Mesh.h"

namespace eng {

ENG_REGISTER(MeshCollider) {
    ENG_PROPERTY(sharedMesh, sharedMesh, setSharedMesh);
    ENG_PROPERTY(vertices, vertices, setVertices);
    ENG_PROPERTY(triangles, triangles, setTriangles);
}

void MeshCollider::setVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    mesh_.reset();
    shapeChanged();
}

void MeshCollider::setTriangles(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    mesh_.reset();
    shapeChanged();
}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    mesh_.reset();
    shapeChanged();
}

// Null clears both lists. They are copied out before mesh is moved from, so vertices() and
// triangles() match the mesh given.
void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    vertices_ = mesh ? mesh->vertices() : std::vector<Vector3>{};
    triangles_ = mesh ? mesh->indices() : std::vector<uint32_t>{};
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    mesh_.reset();
    shapeChanged();
}

// Built on first use after a reset, then kept, so repeated calls return the same object.
const std::shared_ptr<const CollisionMesh>& MeshCollider::mesh() const {
    if (!mesh_) {
        // The asset wins when direct lists are set too.
        if (sharedMesh_)
            mesh_ = std::make_shared<CollisionMesh>(sharedMesh_->vertices(), sharedMesh_->triangles());
        else
            mesh_ = std::make_shared<CollisionMesh>(vertices_, triangles_);
    }
    return mesh_;
}

ShapeDesc MeshCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.mesh = mesh();
    return d;
}

}  // namespace eng
