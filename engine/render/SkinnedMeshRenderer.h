#pragma once
// Draws a mesh deformed by bones. Bone i is a scene transform; its bind pose (the
// mesh's bindposes[i]) takes mesh space to the bone's space at bind time, so a
// vertex lands at sum of weight * bone.localToWorld * bindpose * v. Skinning runs
// on the CPU once a frame, also headless, so bounds and visibility follow the pose.
#include <memory>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

class SkinnedMeshRenderer : public Renderer {
    ENG_OBJECT(SkinnedMeshRenderer, Renderer)

    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    // The current pose as a mesh in the renderer's own space.
    void BakeMesh(Mesh& out);

    Bounds worldBounds() const override { return bounds_; }
    void prepareFrame() override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    // Normals only for a backend that draws: headless, only positions and bounds are read.
    void skin(bool normals);

    std::shared_ptr<Mesh> skinned_;
    const Mesh* source_ = nullptr;
    uint64_t sourceRevision_ = 0;
    bool rigid_ = false;  // no usable bones: drawn with the object's matrix
    Matrix4 model_{1.0f};
    Bounds bounds_;
    // Bone matrices, kept from frame to frame so that skinning allocates less.
    std::vector<glm::mat4> skinMats_;
    std::vector<glm::mat3> normalMats_;
};

}  // namespace eng
