#pragma once
// A ribbon left behind by a moving object: a point each time it has moved
// minVertexDistance, each kept for `time` seconds, narrowing from startWidth at
// the object to endWidth at the oldest point.
#include <deque>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
    ENG_OBJECT(TrailRenderer, Renderer)

    float time = 5.0f;  // seconds a point lasts
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    float minVertexDistance = 0.1f;
    bool emitting = true;  // off: no new points, the old ones still fade

    void Clear();
    size_t positionCount() const { return points_.size(); }
    Vector3 GetPosition(size_t i) const { return points_.at(i).position; }

    void OnEnable() override;
    void LateUpdate() override;
    Bounds worldBounds() const override { return bounds_; }
    void prepareFrame() override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::deque<Point> points_;
    float clock_ = 0.0f;
    Bounds bounds_;
    std::vector<std::shared_ptr<Mesh>> viewMeshes_;
};

}  // namespace eng
