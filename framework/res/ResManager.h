#pragma once
// A static front to the engine's resources (files under the asset root's Resources
// folder, addressed by slash paths without extension).
//
// Copies: a template resource copies into a scene object tree in the current scene.
// Any other asset copies through the copy function its module registers with
// RegisterCopy; an asset type without one cannot be copied (std::invalid_argument).
#include <concepts>
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace Qv::Res {

class ResManager {
public:
    using Copy = std::function<std::shared_ptr<eng::Asset>(const eng::Asset&)>;

    // The resource at the path, of whatever type, or null.
    static std::shared_ptr<eng::Asset> Load(const std::string& path);
    // Null as well when the resource is of another type.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }

    // A new copy of the template at the path, placed in the current scene. A missing
    // or bad template throws (eng::DataError).
    static eng::GameObject* Instantiate(const std::string& path);
    // The same copy as a T (the object or one of its types); null when it is no T,
    // and the copy stays in the scene even then.
    template <typename T>
        requires(!std::derived_from<T, eng::Asset>)
    static T* Instantiate(const std::string& path) {
        return dynamic_cast<T*>(static_cast<eng::Object*>(Instantiate(path)));
    }
    // A new copy of a non-template asset, as a T; null when the resource is no T.
    // A missing resource throws (eng::DataError).
    template <typename T>
        requires std::derived_from<T, eng::Asset>
    static std::shared_ptr<T> Instantiate(const std::string& path) {
        return std::dynamic_pointer_cast<T>(InstantiateAsset(path));
    }
    // Copies a scene-object template and returns the copy's T; null when it has none.
    template <typename T>
    static T* InstantiateComponent(const std::string& path) {
        eng::GameObject* g = Instantiate(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

    // Gives up this handle on the asset and releases it once nothing else holds it.
    // Assets are shared: one still in use elsewhere is never pulled from under its user.
    static void Unload(std::shared_ptr<eng::Asset>& asset);
    template <typename T>
        requires std::derived_from<T, eng::Asset>
    static void Unload(std::shared_ptr<T>& asset) {
        std::shared_ptr<eng::Asset> base = std::move(asset);
        asset.reset();
        Unload(base);
    }
    // Releases every asset that nothing references.
    static void UnloadUnusedAssets();

    // How assets of `type` (and types derived from it) are copied.
    static void RegisterCopy(const eng::TypeInfo& type, Copy copy);

private:
    static std::shared_ptr<eng::Asset> InstantiateAsset(const std::string& path);
};

}  // namespace Qv::Res
