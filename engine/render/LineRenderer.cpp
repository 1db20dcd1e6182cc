/*
 * Builds a ribbon in two steps. prepareFrame() resolves the points to world space and computes the
 * bounds; collect() then makes a mesh per view from that cached copy. So prepareFrame() has to run
 * first, and edits to positions show only after it runs again.
 */
#include "engine/render/LineRenderer.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "engine/render/StripBuilder.h"

namespace eng {

ENG_REGISTER(LineRenderer) {
    ENG_FIELD(positions);
    ENG_FIELD(useWorldSpace);
    ENG_FIELD(loop);
    ENG_FIELD(startWidth);
    ENG_FIELD(endWidth);
    ENG_FIELD(startColor);
    ENG_FIELD(endColor);
}

void LineRenderer::SetPosition(int i, const Vector3& p) {
    if (i >= 0 && static_cast<size_t>(i) < positions.size()) positions[static_cast<size_t>(i)] = p;
}

void LineRenderer::prepareFrame() {
    world_ = positions;
    if (!useWorldSpace)
        for (auto& p : world_) p = transform()->TransformPoint(p);
    if (world_.empty()) {
        bounds_ = {transform()->position(), glm::vec3(0.0f)};
        return;
    }
    Bounds b{world_[0], glm::vec3(0.0f)};
    for (const auto& p : world_) b.encapsulate(p);
    // The ribbon turns with the view, so every axis grows by the larger half width: widths 1 and 3
    // add 1.5.
    b.extents += glm::vec3(std::max(startWidth, endWidth) * 0.5f);
    bounds_ = b;
}

void LineRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    const Material* m = materialAt(0);
    // Fewer than two points give no segment, and the division by size() - 1 below needs at least
    // two.
    if (!m || world_.size() < 2) return;
    std::vector<StripBuilder::Point> pts;
    for (size_t i = 0; i < world_.size(); ++i) {
        // Goes by index, not by distance: the third of five points gets 0.5 however unevenly they
        // are spaced.
        float t = static_cast<float>(i) / static_cast<float>(world_.size() - 1);
        pts.push_back({world_[i], startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t)});
    }
    // Each view needs its own mesh, as a shared one would be overwritten while an earlier view's
    // draw item still refers to it.
    if (viewMeshes_.size() <= static_cast<size_t>(view.index)) viewMeshes_.resize(static_cast<size_t>(view.index) + 1);
    auto& mesh = viewMeshes_[static_cast<size_t>(view.index)];
    if (!mesh) mesh = std::make_shared<Mesh>(name() + " line");
    StripBuilder::ribbon(pts, loop, view, *mesh);
    out.push_back({mesh, 0, m, Matrix4(1.0f), glm::dot(bounds_.center - view.position, view.forward)});
}

}  // namespace eng
