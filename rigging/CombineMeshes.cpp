/*
 * Gathers the mesh filters under an object, bakes their meshes into one and shows that in their
 * place. The sources are checked and collected before the object's own filter is given the new
 * mesh, so a mesh already on it can still be read as a source.
 */
#include "rigging/CombineMeshes.h"

#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "rigging/MeshBaking.h"

ENG_REGISTER(CombineMeshes) {}

void CombineMeshes::Start() { Combine(); }

void CombineMeshes::Combine() {
    const std::vector<eng::MeshFilter*> filters = gameObject()->GetComponentsInChildren<eng::MeshFilter>();
    for (const eng::MeshFilter* f : filters)
        if (!f->sharedMesh)
            throw std::invalid_argument("CombineMeshes on " + gameObject()->name() + ": " + f->transform()->Path() + " has no mesh");

    std::vector<std::shared_ptr<eng::Material>> firstMaterials;
    if (!filters.empty())
        if (auto* r = filters.front()->gameObject()->GetComponent<eng::Renderer>()) firstMaterials = r->sharedMaterials;

    const eng::Matrix4 fromWorld = transform()->worldToLocalMatrix();
    std::vector<eng::CombineInstance> entries;
    entries.reserve(filters.size());
    for (eng::MeshFilter* f : filters) {
        // Takes the source's points to world space and then into this object's space: without
        // rotation or scale, an object at x = 10 and a source at x = 12 put the source's origin at
        // x = 2.
        MeshBaking::Append(entries, f->sharedMesh, fromWorld * f->transform()->localToWorldMatrix());
        f->gameObject()->SetActive(false);
    }

    auto* own = gameObject()->GetComponent<eng::MeshFilter>();
    if (!own) own = gameObject()->AddComponent<eng::MeshFilter>();
    auto baked = std::make_shared<eng::Mesh>(gameObject()->name());
    baked->combineMeshes(entries, true, true);
    own->setMesh(baked);
    if (!gameObject()->GetComponent<eng::Renderer>()) {
        auto* r = gameObject()->AddComponent<eng::MeshRenderer>();
        if (!firstMaterials.empty()) r->sharedMaterials = {firstMaterials.front()};
    }
    // The loop above also deactivates this object if its own filter was among the sources, so it
    // is switched on again to show the result.
    gameObject()->SetActive(true);
}
