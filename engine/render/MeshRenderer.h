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
    // The object's first MeshFilter, looked for again only once it is gone.
    Ref<MeshFilter> filter_;
    std::shared_ptr<Mesh> mesh_;
    Matrix4 model_{1.0f};
    Bounds bounds_;
    // What model_ and bounds_ were worked out from: the transform's version, the
    // mesh's revision and its bounds (which may be set alone). Most pieces of a level
    // never move, and keep them from frame to frame.
    uint64_t modelAt_ = ~uint64_t{0};
    uint64_t meshRevision_ = 0;
    Bounds meshBounds_;
    bool drawnByBatch_ = false;
};

}  // namespace eng
