#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MeshFilter.h"

namespace eng {

ENG_REGISTER(MeshRenderer) {}

void MeshRenderer::prepareFrame() {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    mesh_ = filter ? filter->sharedMesh : nullptr;
    model_ = transform()->localToWorldMatrix();
    bounds_ = mesh_ && mesh_->vertexCount() ? mesh_->bounds().transformed(model_)
                                            : Bounds{glm::vec3(model_[3]), glm::vec3(0.0f)};
}

void MeshRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (!mesh_ || mesh_->vertexCount() == 0 || drawnByBatch_) return;
    float depth = glm::dot(bounds_.center - view.position, view.forward);
    for (int s = 0; s < mesh_->subMeshCount(); ++s)
        if (const Material* m = materialAt(static_cast<size_t>(s))) out.push_back({mesh_, s, m, model_, depth});
}

}  // namespace eng
