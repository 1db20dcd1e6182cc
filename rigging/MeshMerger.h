#pragma once
// Merges the meshes of many mesh filters into one skinned mesh on its own object.
// Each source becomes one bone (its transform, identity bind pose) and every vertex
// of source k is weighted 1 to bone k, so each piece keeps following its own object
// while the whole is drawn once, with one material. The sources' mesh renderers are
// switched off.
//
// Vertices, normals and first texture coordinates are concatenated in list order;
// a source without normals or texture coordinates (while others have them) gets
// zeros for its vertices, so vertex i keeps its own normal and uv. Each source's
// triangle indices (all its sub-meshes) are raised by the vertices placed before it.
//
// Merge checks every entry before it changes anything: a destroyed entry, a source
// without a mesh, or (while material is empty) a source without a renderer throws
// std::invalid_argument naming the merger and the entry, and nothing is touched.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

class MeshMerger : public eng::Component {
    ENG_OBJECT(MeshMerger, eng::Component)

    // When empty at Merge, the mesh filters of this object and its descendants.
    std::vector<eng::Ref<eng::MeshFilter>> meshFilters;
    // When empty, the first source's renderer material is taken (and kept here).
    std::shared_ptr<eng::Material> material;

    // Merges once more at the first frame when the list is set: the same result.
    void Start() override;
    void Merge();
};
