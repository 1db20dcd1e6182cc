/*
 * Builds a scene's templates from the list its parameter object supplies: each is copied, renamed,
 * hung under its named parent and, if asked, given to a MeshMerger. Copies marked Alone are merged
 * at once, those marked All are gathered and merged together after the loop.
 */
#include "framework/scenes/PrefabHelper.h"

#include <memory>

#include "engine/render/MeshFilter.h"
#include "framework/Dev.h"
#include "framework/res/ResManager.h"
#include "rigging/MeshMerger.h"

namespace Qv::Scenes {
namespace {

// The holder object is made even when there are no filters; the merger then comes back without
// Merge having run.
MeshMerger* mergeFilters(const std::vector<eng::MeshFilter*>& filters) {
    auto* holder = new eng::GameObject("Mesh Merger");
    auto* merger = holder->AddComponent<MeshMerger>();
    if (filters.empty()) return merger;
    merger->meshFilters.assign(filters.begin(), filters.end());
    merger->Merge();
    return merger;
}

void collect(eng::GameObject* g, std::vector<eng::MeshFilter*>& out) {
    // Objects that are null or already destroyed add nothing to the merge.
    if (!eng::IsAlive(g)) return;
    for (eng::MeshFilter* f : g->GetComponentsInChildren<eng::MeshFilter>()) out.push_back(f);
}

}  // namespace

void PrefabHelper::LoadPrefab(const Fw::SceneManager& sceneManager, const std::string& sceneName) {
    std::shared_ptr<SceneParam> params = sceneManager.GetSceneParams(sceneName);
    // The cast gives null for absent parameters and for those that do not implement LoadPrefab, so
    // such scenes load nothing here.
    if (auto* description = dynamic_cast<Qv::Scenes::LoadPrefab*>(params.get())) LoadPrefab(description);
}

void PrefabHelper::LoadPrefab(Qv::Scenes::LoadPrefab* loadPrefab) {
    if (!loadPrefab) return;
    std::vector<eng::GameObject*> together;
    for (const PrefabInfo& info : loadPrefab->GetPrefabsToLoad()) {
        // A missing template throws, which ends the loop: earlier copies stay in the scene, and
        // the gathered ones are left unmerged.
        eng::GameObject* copy = Qv::Res::ResManager::Instantiate<eng::GameObject>(info.path);
        copy->setName(info.name);
        // The parent is searched by name at this moment, so an entry can hang under a copy made
        // earlier in the list.
        if (eng::GameObject* parent = eng::GameObject::Find(info.parentName))
            copy->transform()->SetParent(parent->transform());
        else
            Dev::Log::E("PrefabHelper: no scene object \"" + info.parentName + "\" to hold " + info.name + " (" + info.path +
                        "); it stays at the scene root");
        // Comes after parenting, so the merge sees the copy in its final place in the tree.
        switch (info.mergeType) {
            case PrefabInfo::MergeType::Alone: MergeObject(copy); break;
            case PrefabInfo::MergeType::All: together.push_back(copy); break;
            default: break;
        }
    }
    if (!together.empty()) MergeObject(together);
}

MeshMerger* PrefabHelper::MergeObject(eng::GameObject* gameObject) {
    Dev::Log::D("MergeObject");
    std::vector<eng::MeshFilter*> filters;
    collect(gameObject, filters);
    return mergeFilters(filters);
}

MeshMerger* PrefabHelper::MergeObject(const std::vector<eng::GameObject*>& objectsToMerge) {
    Dev::Log::D("MergeObject list");
    std::vector<eng::MeshFilter*> filters;
    // Pools the filters of the whole list, so three objects with two filters each give one merger
    // holding six.
    for (eng::GameObject* g : objectsToMerge) collect(g, filters);
    return mergeFilters(filters);
}

}  // namespace Qv::Scenes
