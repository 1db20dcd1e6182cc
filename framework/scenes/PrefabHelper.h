#pragma once
// Loads a scene's list of templates, as its framework scene parameter object
// describes them, hangs each copy under a named parent and merges the meshes of the
// copies marked for it (MeshMerger). Nothing here catches: a missing template
// throws the engine's error.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "framework/scenes/LoadPrefab.h"
#include "framework/scenes/fw/SceneManager.h"

class MeshMerger;

namespace Qv::Scenes {

class PrefabHelper {
public:
    // The templates of the scene's parameter object, when it describes any.
    static void LoadPrefab(const Fw::SceneManager& sceneManager, const std::string& sceneName);
    // In array order; Alone copies merge at once, All copies together after the last
    // entry. Does nothing for a null description.
    static void LoadPrefab(Qv::Scenes::LoadPrefab* loadPrefab);
    // Each call makes a new "Mesh Merger" object; it merges the mesh filters found
    // below the object(s) and stays, empty, when there are none.
    static MeshMerger* MergeObject(eng::GameObject* gameObject);
    static MeshMerger* MergeObject(const std::vector<eng::GameObject*>& objectsToMerge);
};

}  // namespace Qv::Scenes
