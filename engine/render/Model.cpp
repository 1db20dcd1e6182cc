/*
 * Builds a tree of scene objects from the loaded node data. A first pass creates an object for
 * each node reached from the roots and records it by node index; a second pass attaches meshes,
 * materials and skins. Mesh and material pointers are shared with the asset, so several instances
 * refer to the same data.
 */
#include "engine/render/Model.h"

#include "engine/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

ENG_REGISTER(Model) {}

GameObject* Model::Instantiate(Transform* parent) const {
    auto* root = new GameObject(name().empty() ? "Model" : name());
    if (parent) root->transform()->SetParent(parent, false);
    // Indexed like data_.nodes. A node that no root leads to stays null and is skipped later.
    std::vector<GameObject*> made(data_.nodes.size(), nullptr);
    // Parents before children: walk from the roots.
    std::vector<std::pair<int, Transform*>> todo;
    for (int r : data_.roots) todo.emplace_back(r, root->transform());
    while (!todo.empty()) {
        auto [i, under] = todo.back();
        todo.pop_back();
        const GltfNode& n = data_.nodes[static_cast<size_t>(i)];
        auto* g = new GameObject(n.name.empty() ? "Node" + std::to_string(i) : n.name);
        g->transform()->SetParent(under, false);
        g->transform()->setLocalPosition(n.position);
        g->transform()->setLocalRotation(n.rotation);
        g->transform()->setLocalScale(n.scale);
        made[static_cast<size_t>(i)] = g;
        // The list is used as a stack, so pushing the children in reverse makes them come off, and
        // be created, in their stored order.
        for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) todo.emplace_back(*it, g->transform());
    }
    // Runs after the whole tree exists, because a skin's joints can be nodes created later than
    // the one that uses it.
    for (size_t i = 0; i < data_.nodes.size(); ++i) {
        const GltfNode& n = data_.nodes[i];
        if (n.mesh < 0 || !made[i]) continue;
        auto mesh = data_.meshes[static_cast<size_t>(n.mesh)];
        std::vector<std::shared_ptr<Material>> mats;
        // A material index out of range becomes a null entry instead of being dropped, so that
        // later slots still match their sub-meshes.
        for (int m : data_.meshMaterials[static_cast<size_t>(n.mesh)])
            mats.push_back(m >= 0 && static_cast<size_t>(m) < data_.materials.size() ? data_.materials[static_cast<size_t>(m)] : nullptr);
        if (n.skin >= 0 && !mesh->boneWeights().empty()) {
            auto* smr = made[i]->AddComponent<SkinnedMeshRenderer>();
            smr->sharedMesh = mesh;
            const GltfSkin& skin = data_.skins[static_cast<size_t>(n.skin)];
            // A missing joint likewise keeps a null place, since bone weights refer to bones by
            // position in this list.
            for (int j : skin.joints) smr->bones.emplace_back(made[static_cast<size_t>(j)] ? made[static_cast<size_t>(j)]->transform() : nullptr);
            if (skin.skeleton >= 0 && made[static_cast<size_t>(skin.skeleton)]) smr->rootBone = made[static_cast<size_t>(skin.skeleton)]->transform();
            smr->sharedMaterials = mats;
        } else {
            made[i]->AddComponent<MeshFilter>()->sharedMesh = mesh;
            made[i]->AddComponent<MeshRenderer>()->sharedMaterials = mats;
        }
    }
    return root;
}

}  // namespace eng
