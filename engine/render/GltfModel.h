#pragma once
// What a glTF 2.0 file holds, already turned into the engine's left-handed space
// (z mirrored, windings reversed, texture rows from the bottom).
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct GltfNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
};

struct GltfSkin {
    std::string name;
    std::vector<int> joints;  // node indices; bone i of a skinned mesh is joints[i]
    int skeleton = -1;
};

struct GltfModel {
    std::vector<GltfNode> nodes;
    std::vector<int> roots;  // nodes of the default scene without a parent
    // One mesh per glTF mesh; sub-mesh i is primitive i. Skinned meshes carry
    // their bone weights and, as bind poses, the skin's inverse bind matrices.
    std::vector<std::shared_ptr<Mesh>> meshes;
    // materials index per sub-mesh of each mesh; -1 for the default material.
    std::vector<std::vector<int>> meshMaterials;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<GltfSkin> skins;

    int findNode(const std::string& name) const;
};

}  // namespace eng
