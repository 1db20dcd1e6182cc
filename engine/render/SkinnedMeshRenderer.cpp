/*
 * Deforms a mesh by its bones on the CPU and hands the result out as draw items or as a baked
 * mesh. prepareFrame() runs skin(), which leaves the posed mesh, the matrix to draw it with and
 * the bounds for collect() and worldBounds() to read. Posed vertices are already in world space
 * and draw with the identity matrix; without usable weights the source mesh is drawn with the
 * object's matrix instead. BakeMesh() runs the same step and so refreshes that state too.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/GameObject.h"
#include "engine/render/RenderModule.h"

namespace eng {

ENG_REGISTER(SkinnedMeshRenderer) {
    ENG_FIELD(sharedMesh);
    ENG_FIELD(bones);
    ENG_FIELD(rootBone);
}

void SkinnedMeshRenderer::skin(bool normals) {
    const Mesh& src = *sharedMesh;
    if (!skinned_ || source_ != &src || sourceRevision_ != src.revision()) {
        // Everything but positions and normals comes over once per source revision.
        skinned_ = src.clone();
        source_ = &src;
        sourceRevision_ = src.revision();
    }
    const auto& weights = src.boneWeights();
    const auto& binds = src.bindposes();
    size_t n = src.vertexCount();
    // The vertex loop below reads weights[i] for each vertex, so a weight list of another length
    // cannot be used and the mesh is treated as rigid.
    rigid_ = weights.size() != n || bones.empty();
    if (rigid_) {
        model_ = transform()->localToWorldMatrix();
        bounds_ = src.bounds().transformed(model_);
        return;
    }
    // A missing bone (destroyed, or never set) holds still at the object's matrix.
    Matrix4 fallback = transform()->localToWorldMatrix();
    std::vector<glm::mat4>& skinMats = skinMats_;
    std::vector<glm::mat3>& normalMats = normalMats_;
    skinMats.resize(bones.size());
    normalMats.resize(bones.size());
    for (size_t b = 0; b < bones.size(); ++b) {
        Transform* t = bones[b].get();
        // A bone beyond the end of the bind poses gets the identity as its bind pose.
        glm::mat4 bind = b < binds.size() ? binds[b] : glm::mat4(1.0f);
        skinMats[b] = t ? t->localToWorldMatrix() * bind : fallback;
        normalMats[b] = glm::mat3(skinMats[b]);
    }
    // An index outside the bone list becomes -1, and that influence is left out.
    auto matFor = [&](int i) -> int { return i >= 0 && static_cast<size_t>(i) < skinMats.size() ? i : -1; };
    std::vector<glm::vec3> pos(n), nrm;
    const auto& sv = src.vertices();
    const auto& sn = src.normals();
    // Normals are skinned only when there is one per vertex, as they are read by vertex index.
    bool hasN = normals && sn.size() == n;
    if (hasN) nrm.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const BoneWeight& w = weights[i];
        const int idx[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float wt[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        glm::vec3 p(0.0f), q(0.0f);
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            int m = matFor(idx[k]);
            if (wt[k] == 0.0f || m < 0) continue;
            p += wt[k] * glm::vec3(skinMats[static_cast<size_t>(m)] * glm::vec4(sv[i], 1.0f));
            if (hasN) q += wt[k] * (normalMats[static_cast<size_t>(m)] * sn[i]);
            total += wt[k];
        }
        // No influence counted, so the vertex follows the object's matrix. Otherwise influences
        // that were left out are made up for: weights 0.5 and 0.25 with a third out of range total
        // 0.75, and dividing by it gives a true average instead of pulling the vertex towards the
        // origin. Normals need no division, as they are normalised below.
        if (total <= 0.0f) {
            p = glm::vec3(fallback * glm::vec4(sv[i], 1.0f));
            if (hasN) q = glm::mat3(fallback) * sn[i];
        } else if (total != 1.0f) {
            p /= total;
        }
        pos[i] = p;
        if (hasN) {
            float len = glm::length(q);
            nrm[i] = len > 0.0f ? q / len : glm::vec3(0, 1, 0);
        }
    }
    skinned_->setVertices(std::move(pos));
    if (hasN) skinned_->setNormals(std::move(nrm));
    model_ = Matrix4(1.0f);
    // The vertices are in world space, so these bounds are too and need no transform.
    bounds_ = skinned_->bounds();
}

void SkinnedMeshRenderer::prepareFrame() {
    if (!sharedMesh || sharedMesh->vertexCount() == 0) {
        // Nothing to draw still gets a defined box: a point at the object's position.
        bounds_ = {transform()->position(), glm::vec3(0.0f)};
        return;
    }
    RenderModule* module = RenderModule::current();
    // Without a current module there is no backend to ask, so normals are computed.
    skin(!module || module->backend().drawsPixels());
}

void SkinnedMeshRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    // skinned_ is null until skin() has run, so nothing is drawn before the first prepareFrame().
    if (!sharedMesh || sharedMesh->vertexCount() == 0 || !skinned_) return;
    std::shared_ptr<const Mesh> drawn = rigid_ ? std::shared_ptr<const Mesh>(sharedMesh) : std::shared_ptr<const Mesh>(skinned_);
    // Distance along the view direction to the centre of the bounds; the sub-meshes share this one
    // value.
    float depth = glm::dot(bounds_.center - view.position, view.forward);
    for (int s = 0; s < drawn->subMeshCount(); ++s)
        if (const Material* m = materialAt(static_cast<size_t>(s))) out.push_back({drawn, s, m, model_, depth});
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) {
    if (!sharedMesh) {
        out.clear();
        return;
    }
    // Normals are asked for even when headless, because the frame's own pass may have left them
    // out.
    skin(true);
    const Mesh& src = rigid_ ? *sharedMesh : *skinned_;
    std::vector<glm::vec3> v = src.vertices();
    std::vector<glm::vec3> n = src.normals();
    if (!rigid_) {
        // Skinned vertices are in world space; the baked mesh is in the renderer's.
        Matrix4 toLocal = transform()->worldToLocalMatrix();
        glm::mat3 nm(toLocal);
        for (auto& p : v) p = glm::vec3(toLocal * glm::vec4(p, 1.0f));
        for (auto& q : n) q = glm::normalize(nm * q);
    }
    // out must be a different mesh from src, whose uv, colours and triangles are read after this
    // clear.
    out.clear();
    out.setVertices(std::move(v));
    out.setNormals(std::move(n));
    out.setUv(src.uv());
    out.setColors(src.colors());
    out.setSubMeshCount(src.subMeshCount());
    for (int s = 0; s < src.subMeshCount(); ++s) out.setTriangles(src.triangles(s), s);
}

}  // namespace eng
