#pragma once
// Combine entries for the mesh tools: one per sub-mesh of a part, in order, with
// the same mesh and matrix, which the engine's combine takes as one part (its
// vertices once, all its triangles), so nothing is repeated and nothing is left out.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

class MeshBaking {
public:
    // Appends the entries of one part.
    static void Append(std::vector<eng::CombineInstance>& entries, const std::shared_ptr<eng::Mesh>& mesh,
                       const eng::Matrix4& matrix) {
        std::shared_ptr<const eng::Mesh> source = mesh;
        // The same mesh at the same place right after itself would read as more
        // sub-meshes of the part before: this part goes in as a copy.
        if (!entries.empty() && entries.back().mesh == source && entries.back().transform == matrix) source = mesh->clone();
        for (int s = 0; s < std::max(1, mesh->subMeshCount()); ++s) entries.push_back({source, s, matrix});
    }
};
