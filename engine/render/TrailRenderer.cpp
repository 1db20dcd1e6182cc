/*
 * Records where the object has been and turns that path into a ribbon mesh. Points sit in a deque
 * from oldest to newest: LateUpdate advances the trail's own clock, drops expired points from the
 * front and appends at the back. prepareFrame then refreshes the bounds, whose centre collect uses
 * for the sort distance of its draw item.
 */
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/StripBuilder.h"

namespace eng {

ENG_REGISTER(TrailRenderer) {
    ENG_FIELD(time);
    ENG_FIELD(startWidth);
    ENG_FIELD(endWidth);
    ENG_FIELD(startColor);
    ENG_FIELD(endColor);
    ENG_FIELD(minVertexDistance);
    ENG_FIELD(emitting);
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    clock_ += Time::deltaTime();
    while (!points_.empty() && clock_ - points_.front().born > time) points_.pop_front();
    if (!emitting) return;
    Vector3 p = transform()->position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) points_.push_back({p, clock_});
}

void TrailRenderer::prepareFrame() {
    if (points_.empty()) {
        bounds_ = {transform()->position(), glm::vec3(0.0f)};
        return;
    }
    Bounds b{points_.front().position, glm::vec3(0.0f)};
    for (const auto& p : points_) b.encapsulate(p.position);
    b.encapsulate(transform()->position());
    // The points are the ribbon's centre line; half the larger width covers its sides.
    b.extents += glm::vec3(std::max(startWidth, endWidth) * 0.5f);
    bounds_ = b;
}

void TrailRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    const Material* m = materialAt(0);
    if (!m || points_.empty()) return;
    // Newest at the object, oldest at the tail.
    std::vector<StripBuilder::Point> pts;
    pts.push_back({transform()->position(), startWidth, startColor});
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // With time 5, a point 2 seconds old has age 0.4, so a width going from 1 to 0 is 0.6
        // there. A zero time must not be divided by.
        float age = time > 0.0f ? std::clamp((clock_ - it->born) / time, 0.0f, 1.0f) : 1.0f;
        if (glm::distance(it->position, pts.back().position) < 1e-5f) continue;
        pts.push_back({it->position, startWidth + (endWidth - startWidth) * age, Color::Lerp(startColor, endColor, age)});
    }
    if (pts.size() < 2) return;
    if (viewMeshes_.size() <= static_cast<size_t>(view.index)) viewMeshes_.resize(static_cast<size_t>(view.index) + 1);
    // The ribbon is built for one view, and draw items hold on to the mesh, so views cannot share
    // it.
    auto& mesh = viewMeshes_[static_cast<size_t>(view.index)];
    if (!mesh) mesh = std::make_shared<Mesh>(name() + " trail");
    StripBuilder::ribbon(pts, false, view, *mesh);
    out.push_back({mesh, 0, m, Matrix4(1.0f), glm::dot(bounds_.center - view.position, view.forward)});
}

}  // namespace eng
