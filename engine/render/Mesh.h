#pragma once
// Triangle mesh kept on the CPU: the mesh tools read and rewrite it, the GPU copy
// follows revision(). Index arrays are 32-bit; each sub-mesh draws with the
// material of the same slot. Front faces wind clockwise seen from outside, in the
// engine's left-handed space.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/BoneWeight.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

namespace eng {

class Mesh;

// One entry of combineMeshes: a sub-mesh of a mesh and where to put it.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    glm::mat4 transform{1.0f};
};

class Mesh : public Asset {
    ENG_OBJECT(Mesh, Asset)

    Mesh() = default;
    explicit Mesh(std::string name) { setName(std::move(name)); }

    // A new mesh with the same data (the asset path is not copied).
    std::shared_ptr<Mesh> clone() const;

    size_t vertexCount() const { return vertices_.size(); }
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    const std::vector<glm::mat4>& bindposes() const { return bindposes_; }
    // Meshes merged from box-mapped pieces carry what the shader would otherwise
    // work out from each piece's matrix: uv holds the position on the plane the
    // surface faces (world units), edges the distances to the piece's low and high
    // edges on that plane (x, y low; z, w high; a closed side far off).
    bool planeUv() const { return planeUv_; }
    void setPlaneUv(bool on) {
        planeUv_ = on;
        ++revision_;
    }
    const std::vector<glm::vec4>& edges() const { return edges_; }

    // Setting the vertices drops attribute arrays and indices that no longer fit,
    // so a mesh never holds an index beyond its vertex count.
    void setVertices(std::vector<glm::vec3> v);
    // Attribute arrays are empty or one entry per vertex; anything else throws
    // std::invalid_argument naming the mesh and the array.
    void setNormals(std::vector<glm::vec3> n);
    void setUv(std::vector<glm::vec2> uv);
    void setColors(std::vector<Color> c);
    void setBoneWeights(std::vector<BoneWeight> w);
    void setBindposes(std::vector<glm::mat4> b);
    void setEdges(std::vector<glm::vec4> e);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void setSubMeshCount(int count);
    const std::vector<uint32_t>& triangles(int subMesh) const;
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<uint32_t> triangles() const;
    // Throws std::invalid_argument when the count is not a multiple of 3 or an
    // index is out of range, std::out_of_range for a bad sub-mesh.
    void setTriangles(std::vector<uint32_t> indices, int subMesh);
    // Replaces all sub-meshes by one.
    void setTriangles(std::vector<uint32_t> indices);

    // Face-weighted smooth normals from the triangles.
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& b) { bounds_ = b; }

    void clear();

    // Appends every entry's whole vertex set (an entry names one sub-mesh, but its
    // indices refer to the mesh's vertices, so all of them come along), once for a
    // run of entries with the same mesh and matrix (the sub-meshes of one part), so
    // that per-part arrays such as bone weights appended in entry order line up. With
    // useMatrices, positions and normals go through the entry's transform. With
    // mergeSubMeshes all indices land in one sub-mesh, else one sub-mesh per entry.
    // Normals, uvs, colours and bone weights are kept when every source has them.
    void combineMeshes(std::span<const CombineInstance> entries, bool mergeSubMeshes = true, bool useMatrices = true);

    // Raised by every change; the GPU copy uploads again when it differs.
    uint64_t revision() const { return revision_; }
    // Raised when the indices change (a subset of revision's changes): a mesh
    // whose vertices move every frame keeps its uploaded indices.
    uint64_t indexRevision() const { return indexRevision_; }
    // Marks the data changed after editing through the mutable accessors.
    void markChanged() {
        ++revision_;
        ++indexRevision_;
    }

private:
    void checkSize(size_t n, const char* what) const;

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<glm::mat4> bindposes_;
    std::vector<glm::vec4> edges_;
    bool planeUv_ = false;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    Bounds bounds_;
    uint64_t revision_ = 1;
    uint64_t indexRevision_ = 1;
};

}  // namespace eng
