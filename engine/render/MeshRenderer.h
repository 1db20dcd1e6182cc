#pragma once
// Draws the mesh of the object's MeshFilter, sub-mesh i with material i.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

class MeshFilter;

class MeshRenderer : public Renderer {
    ENG_OBJECT(MeshRenderer, Renderer)

    Bounds worldBounds() const override { return bounds_; }
    void prepareFrame() override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

    // While a static batch draws this piece (StaticBatch.h) it hands no draw items.
    bool drawnByBatch() const { return drawnByBatch_; }
    void setDrawnByBatch(bool on) { drawnByBatch_ = on; }

private:
    std::shared_ptr<Mesh> mesh_;
    Matrix4 model_{1.0f};
    Bounds bounds_;
    bool drawnByBatch_ = false;
};

}  // namespace eng
