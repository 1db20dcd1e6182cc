/*
 * Keeps a world matrix and world bounds for the filter's mesh and turns them into draw items.
 * prepareFrame refreshes the cached state when its inputs differ, and collect reads only that
 * state, so prepareFrame has to run first for a change to show.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MeshFilter.h"

namespace eng {

ENG_REGISTER(MeshRenderer) {}

void MeshRenderer::prepareFrame() {
    // Components join at the end of the list, so one that comes first stays first
    // until it goes.
    MeshFilter* filter = filter_.get();
    if (!filter || filter->destroyPending()) {
        filter = gameObject()->GetComponent<MeshFilter>();
        filter_ = filter;
    }
    // Reads sharedMesh directly, because calling mesh() here could give every drawn object its own
    // clone.
    std::shared_ptr<Mesh> mesh = filter ? filter->sharedMesh : nullptr;
    const uint64_t at = transform()->version();
    const uint64_t revision = mesh ? mesh->revision() : 0;
    const Bounds local = mesh ? mesh->bounds() : Bounds{};
    if (mesh == mesh_ && at == modelAt_ && revision == meshRevision_ && local.center == meshBounds_.center &&
        local.extents == meshBounds_.extents)
        return;
    mesh_ = std::move(mesh);
    modelAt_ = at;
    meshRevision_ = revision;
    meshBounds_ = local;
    model_ = transform()->localToWorldMatrix();
    bounds_ = mesh_ && mesh_->vertexCount() ? mesh_->bounds().transformed(model_)
                                            : Bounds{glm::vec3(model_[3]), glm::vec3(0.0f)};
}

void MeshRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (!mesh_ || mesh_->vertexCount() == 0 || drawnByBatch_) return;
    float depth = glm::dot(bounds_.center - view.position, view.forward);
    // The sub-meshes share one depth, taken at the centre of the whole bounds. A slot without a
    // material yields no draw item.
    for (int s = 0; s < mesh_->subMeshCount(); ++s)
        if (const Material* m = materialAt(static_cast<size_t>(s))) out.push_back({mesh_, s, m, model_, depth});
}

}  // namespace eng
