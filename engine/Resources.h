#pragma once
// Data files under <asset root>/Resources, loaded by slash path without extension
// and by type. Each asset type registers a loader with its file extensions:
//   Template      .prefab.json   (object trees; see ObjectBuilder)
//   TextAsset     .txt .json .bytes
// (materials, textures, meshes, clips and sounds register theirs with their modules).
// A loaded asset stays cached while anything holds it; UnloadUnusedAssets drops the
// rest. Paths never leave the asset root.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace eng {

class GameObject;
class Transform;

class Asset : public Object {
    ENG_OBJECT(Asset, Object)
    // The resource path it was loaded from; empty for assets made at run time.
    const std::string& path() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }

private:
    std::string path_;
};

class TextAsset : public Asset {
    ENG_OBJECT(TextAsset, Asset)
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

private:
    std::string text_;
};

// An object tree read from a .prefab.json file; Instantiate builds copies.
class Template : public Asset {
    ENG_OBJECT(Template, Asset)
    const Json& root() const { return root_; }
    const std::string& file() const { return file_; }
    void set(Json root, std::string file) {
        root_ = std::move(root);
        file_ = std::move(file);
    }

private:
    Json root_;
    std::string file_;
};

class Resources {
public:
    // Reads the file at `file`; throws DataError (or any exception) on bad data.
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

    static void RegisterLoader(const TypeInfo& type, std::vector<std::string> extensions, Loader loader);

    // Null when there is no such resource or it could not be read (logged).
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path, T::StaticType()));
    }
    static std::shared_ptr<Asset> Load(const std::string& path, const TypeInfo& type);
    // Like Load, but a missing or bad resource throws (DataError, std::invalid_argument).
    static std::shared_ptr<Asset> LoadOrThrow(const std::string& path, const TypeInfo& type);

    // The file a resource of that type would be read from, or empty.
    static std::filesystem::path Locate(const std::string& path, const TypeInfo& type);
    static std::filesystem::path root();

    static void UnloadUnusedAssets();
    static size_t cachedCount();
    static void ClearCache();
};

// Builds a copy of the template; the copy is named after it with "(Clone)".
// Throws DataError when the template's data is bad.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace eng
