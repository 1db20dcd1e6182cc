#pragma once
// Pieces of scenery that never move, merged at load into one mesh per material and
// stretch of ground, so that a level draws in a few dozen draws rather than hundreds.
//
// Only drawing changes: each piece keeps its object, renderer (visibility and its
// callbacks included) and colliders; its renderer just hands no draw items while a
// batch draws it. What the box-mapped shaders take from each object (its scale, rim
// bounds and closed rim sides) goes into the merged vertices, and triangles that no
// camera can see (inside another merged opaque box, or pressed face to face against
// one) are left out.
//
// A piece leaves its batch when it moves, is disabled or destroyed, or gets another
// material: the batch is built again without it at the next frame and the piece
// draws itself. If the pieces are copied, the copies draw themselves.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/RimJoints.h"

namespace eng {

class GameObject;
class MeshRenderer;
class Transform;
class StaticBatchGroup;

struct StaticBatchOptions {
    // Component types (short names) that neither move their object nor change what
    // it draws, beside the engine's own (transform, mesh filter and renderer,
    // colliders). A piece with any other component on it or on an object between it
    // and its root stays apart.
    std::vector<std::string> inertTypes;
    // Pieces under one of these are merged in its space and drawn with its matrix:
    // the group may move as one (a background that follows the player).
    std::vector<Transform*> anchors;
    // Length along x of the stretch one merged mesh covers (world units).
    float chunkLength = 32.0f;
};

struct StaticBatchResult {
    int pieces = 0;            // renderers now drawn by a batch
    int batches = 0;           // merged meshes made
    int trianglesDropped = 0;  // hidden triangles left out
};

// Merges the still pieces under the roots (one group, kept per anchor and layer).
StaticBatchResult CombineStatic(const std::vector<GameObject*>& roots, const StaticBatchOptions& options = {});

// One merged mesh: the pieces of a group with one material on one layer and one
// stretch. Lives on an object of its own at the scene's root, which goes once every
// piece of its group is gone.
class StaticBatchRenderer : public Renderer {
    ENG_OBJECT(StaticBatchRenderer, Renderer)

    Bounds worldBounds() const override { return bounds_; }
    void prepareFrame() override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;
    void OnDestroy() override;

    // The merged mesh (null while the batch is empty); in its anchor's space.
    std::shared_ptr<const Mesh> mesh() const { return mesh_; }
    // The pieces it draws now.
    std::vector<Ref<MeshRenderer>> pieces() const;
    // The merged rimmed boxes, world space: rims of pieces drawn on their own stop
    // against them as they would against the pieces.
    const std::vector<RimBox>& rimBoxes() const { return rimBoxes_; }

private:
    friend class StaticBatchGroup;
    friend StaticBatchResult CombineStatic(const std::vector<GameObject*>&, const StaticBatchOptions&);
    std::shared_ptr<StaticBatchGroup> group_;
    int chunk_ = 0;
    std::shared_ptr<Mesh> mesh_;
    std::vector<RimBox> rimBoxes_;
    Bounds bounds_;
    Matrix4 model_{1.0f};
};

}  // namespace eng
