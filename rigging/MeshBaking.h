#pragma once
// Combine entries for the mesh tools. The engine's combine copies a mesh's whole
// vertex set for every entry, so a mesh of several sub-meshes goes in as one entry
// holding all of its triangles: nothing is repeated and nothing is left out.
#include <memory>

#include "engine/render/Mesh.h"

class MeshBaking {
public:
    static eng::CombineInstance Entry(const std::shared_ptr<eng::Mesh>& mesh, const eng::Matrix4& matrix) {
        if (mesh->subMeshCount() <= 1) return {mesh, 0, matrix};
        auto flat = mesh->clone();
        flat->setTriangles(mesh->triangles());
        return {flat, 0, matrix};
    }
};
