#pragma once
// A whole glTF file as an asset: its node tree, meshes, skins and materials.
// Instantiate builds the tree as scene objects: mesh nodes get a MeshFilter and
// MeshRenderer, skinned ones a SkinnedMeshRenderer whose bones are the joints'
// objects.
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/GltfModel.h"

namespace eng {

class Model : public Asset {
    ENG_OBJECT(Model, Asset)

    const GltfModel& data() const { return data_; }
    void setData(GltfModel d) { data_ = std::move(d); }

    // One root object named after the model holding the file's root nodes.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    GltfModel data_;
};

}  // namespace eng
