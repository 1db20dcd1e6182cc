/*
 * Gives one object a mesh it can edit: mesh() clones the shared one unless ownCopy_ shows that
 * this filter already holds its own.
 */
#include "engine/render/MeshFilter.h"

namespace eng {

ENG_REGISTER(MeshFilter) { ENG_FIELD(sharedMesh); }

Mesh* MeshFilter::mesh() {
    if (!sharedMesh || sharedMesh.get() != ownCopy_) {
        sharedMesh = sharedMesh ? sharedMesh->clone() : std::make_shared<Mesh>();
        ownCopy_ = sharedMesh.get();
    }
    return sharedMesh.get();
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> m) {
    sharedMesh = std::move(m);
    ownCopy_ = sharedMesh.get();
}

}  // namespace eng
