/*
 * Holds vertex streams that run parallel to the vertex list, plus one index list per sub-mesh. The
 * setters accept a stream only if it is empty or as long as the vertices, and triangles only if
 * their indices are in range, so vertices have to be set first. Changes to the data raise revision
 * counters. Bounds follow the vertices, while normals change only when set or recalculated.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>

namespace eng {

ENG_REGISTER(Mesh) {}

// The data is copied by value, so later edits to one mesh leave the other alone. The revision
// counters are not carried over, so they can't be compared between the two.
std::shared_ptr<Mesh> Mesh::clone() const {
    auto m = std::make_shared<Mesh>(name());
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->colors_ = colors_;
    m->boneWeights_ = boneWeights_;
    m->bindposes_ = bindposes_;
    m->edges_ = edges_;
    m->planeUv_ = planeUv_;
    m->subMeshes_ = subMeshes_;
    m->bounds_ = bounds_;
    return m;
}

// An empty stream means the mesh lacks that attribute, so passing an empty vector to a setter
// removes it. With 4 vertices, 0 or 4 entries pass and 3 throw. Setters call this before storing,
// so a refused stream leaves the old one in place.
void Mesh::checkSize(size_t n, const char* what) const {
    if (n != 0 && n != vertices_.size())
        throw std::invalid_argument("mesh '" + name() + "': " + what + " has " + std::to_string(n) + " entries for " +
                                    std::to_string(vertices_.size()) + " vertices");
}

void Mesh::setVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    // A stream that still has the right length is kept, so vertices can be moved without losing uv
    // or weights. Kept normals still describe the old shape until recalculateNormals() runs.
    auto fit = [&](auto& a) {
        if (!a.empty() && a.size() != vertices_.size()) a.clear();
    };
    fit(normals_);
    fit(uv_);
    fit(colors_);
    fit(boneWeights_);
    fit(edges_);
    bool indicesDropped = false;
    // One index beyond the new end empties the whole sub-mesh but keeps its slot, so the others
    // keep their numbers. Going from 8 to 6 vertices clears a sub-mesh that uses index 6 or 7 and
    // leaves the rest intact.
    for (auto& sm : subMeshes_)
        for (uint32_t i : sm)
            if (i >= vertices_.size()) {
                sm.clear();
                indicesDropped = true;
                // Needed right after clear(), which has invalidated the iterators of this loop.
                break;
            }
    recalculateBounds();
    ++revision_;
    // Raised only when indices were dropped; moving vertices alone leaves it unchanged.
    if (indicesDropped) ++indexRevision_;
}

void Mesh::setNormals(std::vector<glm::vec3> n) {
    checkSize(n.size(), "normals");
    normals_ = std::move(n);
    ++revision_;
}

void Mesh::setUv(std::vector<glm::vec2> uv) {
    checkSize(uv.size(), "uv");
    uv_ = std::move(uv);
    ++revision_;
}

void Mesh::setColors(std::vector<Color> c) {
    checkSize(c.size(), "colors");
    colors_ = std::move(c);
    ++revision_;
}

void Mesh::setBoneWeights(std::vector<BoneWeight> w) {
    checkSize(w.size(), "boneWeights");
    boneWeights_ = std::move(w);
    ++revision_;
}

void Mesh::setEdges(std::vector<glm::vec4> e) {
    checkSize(e.size(), "edges");
    edges_ = std::move(e);
    ++revision_;
}

// No size check here: these matrices belong to bones, not to vertices.
void Mesh::setBindposes(std::vector<glm::mat4> b) {
    bindposes_ = std::move(b);
    ++revision_;
}

// Growing adds empty sub-meshes; shrinking drops the last ones with their indices.
void Mesh::setSubMeshCount(int count) {
    if (count < 1) throw std::invalid_argument("mesh '" + name() + "': sub-mesh count " + std::to_string(count));
    subMeshes_.resize(static_cast<size_t>(count));
    markChanged();
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw std::out_of_range("mesh '" + name() + "': no sub-mesh " + std::to_string(subMesh));
    return subMeshes_[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (const auto& sm : subMeshes_) all.insert(all.end(), sm.begin(), sm.end());
    return all;
}

// The checks run before the move, so a throw leaves the sub-mesh's old triangles in place. An
// empty list passes and empties it.
void Mesh::setTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw std::out_of_range("mesh '" + name() + "': no sub-mesh " + std::to_string(subMesh));
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("mesh '" + name() + "': " + std::to_string(indices.size()) +
                                    " indices is not a whole number of triangles");
    for (uint32_t i : indices)
        if (i >= vertices_.size())
            throw std::invalid_argument("mesh '" + name() + "': index " + std::to_string(i) + " out of range (" +
                                        std::to_string(vertices_.size()) + " vertices)");
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    markChanged();
}

void Mesh::setTriangles(std::vector<uint32_t> indices) {
    // All sub-meshes are given up, so the list becomes the mesh's entire geometry and not just
    // that of sub-mesh 0.
    subMeshes_.assign(1, {});
    setTriangles(std::move(indices), 0);
}

// Adds each triangle's normal to its three corners, then normalises the sums. The cross product is
// left at its full length, twice the triangle's area, so a triangle of area 3 pulls three times as
// hard as one of area 1. Corners that share an index come out smooth; vertices duplicated at one
// position keep separate normals and a hard edge.
void Mesh::recalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    for (const auto& sm : subMeshes_)
        for (size_t t = 0; t + 2 < sm.size(); t += 3) {
            const glm::vec3& a = vertices_[sm[t]];
            const glm::vec3& b = vertices_[sm[t + 1]];
            const glm::vec3& c = vertices_[sm[t + 2]];
            // Clockwise front faces in a left-handed space: this cross points outwards.
            glm::vec3 f = glm::cross(b - a, c - a);
            n[sm[t]] += f;
            n[sm[t + 1]] += f;
            n[sm[t + 2]] += f;
        }
    for (auto& v : n) {
        float len = glm::length(v);
        // A vertex that no triangle uses, or whose faces cancel out, sums to zero; it gets the up
        // axis instead of a division by zero.
        v = len > 0.0f ? v / len : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(n);
    ++revision_;
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 4 give 2 to 4,
    // not 0 to 4.
    glm::vec3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    edges_.clear();
    planeUv_ = false;
    subMeshes_.assign(1, {});
    bounds_ = {};
    markChanged();
}

// Works in two passes: the first validates the entries and finds which streams all parts have, the
// second builds the result in local vectors. Members are replaced only after that, so a refused
// entry leaves the mesh as it was.
void Mesh::combineMeshes(std::span<const CombineInstance> entries, bool mergeSubMeshes, bool useMatrices) {
    bool allNormals = true, allUv = true, allColors = true, allWeights = true;
    size_t total = 0;
    // Entries that follow one another with the same mesh and matrix are sub-meshes
    // of one part: its vertices come over once and its indices share them.
    auto continues = [&](size_t i) {
        // Only neighbours are compared, so a mesh that returns after a different one is copied
        // again. The matrix counts even when useMatrices is false.
        return i > 0 && entries[i].mesh == entries[i - 1].mesh && entries[i].transform == entries[i - 1].transform;
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (!e.mesh) throw std::invalid_argument("mesh '" + name() + "': combine entry without a mesh");
        e.mesh->triangles(e.subMeshIndex);  // checks the sub-mesh exists
        if (continues(i)) continue;
        size_t n = e.mesh->vertexCount();
        total += n;
        // A stream is kept only if every part has it in full, as a gap would shift the entries of
        // later parts. A part without vertices doesn't rule any out.
        allNormals &= e.mesh->normals().size() == n;
        allUv &= e.mesh->uv().size() == n;
        allColors &= e.mesh->colors().size() == n;
        allWeights &= e.mesh->boneWeights().size() == n;
    }
    std::vector<glm::vec3> v, nrm;
    std::vector<glm::vec2> uv;
    std::vector<Color> col;
    std::vector<BoneWeight> bw;
    std::vector<std::vector<uint32_t>> subs;
    v.reserve(total);
    if (mergeSubMeshes) subs.resize(1);
    uint32_t base = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const Mesh& m = *e.mesh;
        if (continues(i)) {
            if (!mergeSubMeshes) subs.emplace_back();
            // Here base still points at the vertices copied for the part's first entry.
            for (uint32_t k : m.triangles(e.subMeshIndex)) subs.back().push_back(k + base);
            continue;
        }
        // Taken before this part's vertices are appended: after a part of 4 vertices, index 2 of
        // the next becomes 6.
        base = static_cast<uint32_t>(v.size());
        // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2
        // turns normal (1,1,0) into (0.5,1,0), still at right angles to the surface direction
        // (1,-1,0), which becomes (2,-1,0).
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(e.transform)));
        for (const auto& p : m.vertices_) v.push_back(useMatrices ? glm::vec3(e.transform * glm::vec4(p, 1.0f)) : p);
        if (allNormals)
            for (const auto& n : m.normals_) nrm.push_back(useMatrices ? glm::normalize(nm * n) : n);
        if (allUv) uv.insert(uv.end(), m.uv_.begin(), m.uv_.end());
        if (allColors) col.insert(col.end(), m.colors_.begin(), m.colors_.end());
        if (allWeights) bw.insert(bw.end(), m.boneWeights_.begin(), m.boneWeights_.end());
        if (!mergeSubMeshes) subs.emplace_back();
        auto& dst = subs.back();
        for (uint32_t i : m.triangles(e.subMeshIndex)) dst.push_back(i + base);
    }
    // Without entries and without merging no index list was made; one is added because a mesh has
    // at least one sub-mesh.
    if (subs.empty()) subs.resize(1);
    vertices_ = std::move(v);
    normals_ = allNormals ? std::move(nrm) : std::vector<glm::vec3>{};
    uv_ = allUv ? std::move(uv) : std::vector<glm::vec2>{};
    colors_ = allColors ? std::move(col) : std::vector<Color>{};
    boneWeights_ = allWeights ? std::move(bw) : std::vector<BoneWeight>{};
    subMeshes_ = std::move(subs);
    recalculateBounds();
    markChanged();
}

}  // namespace eng
