#pragma once
// A camera-facing ribbon through a list of points, in world space or in the
// object's space.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
    ENG_OBJECT(LineRenderer, Renderer)

    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0))); }
    // Out-of-range indices are ignored.
    void SetPosition(int i, const Vector3& p);
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }

    Bounds worldBounds() const override { return bounds_; }
    void prepareFrame() override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    std::vector<Vector3> world_;
    Bounds bounds_;
    std::vector<std::shared_ptr<Mesh>> viewMeshes_;
};

}  // namespace eng
