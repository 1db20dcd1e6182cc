#pragma once
// Holds the mesh that the object's MeshRenderer draws.
#include <memory>

#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
    ENG_OBJECT(MeshFilter, Component)

    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own copy of the shared mesh, made on first use (an empty new
    // mesh when there is none), so that editing it changes only this object.
    Mesh* mesh();
    void setMesh(std::shared_ptr<Mesh> m);

private:
    const Mesh* ownCopy_ = nullptr;
};

}  // namespace eng
