/*
 * Finds asset files by resource path and type, reads them through registered loaders and caches
 * the results. Loaders are tried in order of registration and their extensions in the order given,
 * so that order decides which file wins when several fit. Locate looks only at the disk, while
 * LoadOrThrow makes the same walk but asks the cache before each loader's files. Load wraps both
 * and turns exceptions into a log entry and null. The loader table and cache are shared without a
 * lock.
 */
#include "engine/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/DataJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Paths.h"

namespace eng {

ENG_REGISTER(Asset) {}
ENG_REGISTER(TextAsset) {}
ENG_REGISTER(Template) {}

namespace {

struct LoaderEntry {
    const TypeInfo* type;
    std::vector<std::string> extensions;
    Resources::Loader load;
};

struct ResourceState {
    std::vector<LoaderEntry> loaders;
    // Keyed by the loader's type, not the requested one, so a text file asked for as Asset and
    // later as TextAsset shares one entry.
    std::map<std::pair<std::string, const TypeInfo*>, std::shared_ptr<Asset>> cache;
};

ResourceState& state() {
    // Built on first use, so loaders can register during static initialization, whichever source
    // file runs first.
    static ResourceState s;
    return s;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError("cannot read " + file.string());
    std::ostringstream s;
    // An empty file inserts nothing and sets failbit on s, but str() still returns an empty
    // string.
    s << in.rdbuf();
    return s.str();
}

// The two loaders every game needs; modules register the others.
struct CoreLoaders {
    CoreLoaders() {
        Resources::RegisterLoader(Template::StaticType(), {".prefab.json"}, [](const std::filesystem::path& file) {
            Json j = DataJson::Parse(readAll(file), file.string());
            if (!j.is_object()) throw DataError(file.string() + ": a template is one JSON object");
            auto t = std::make_shared<Template>();
            t->set(std::move(j), file.string());
            return t;
        });
        Resources::RegisterLoader(TextAsset::StaticType(), {".txt", ".json", ".bytes"},
                                  [](const std::filesystem::path& file) {
                                      auto t = std::make_shared<TextAsset>();
                                      t->setText(readAll(file));
                                      return t;
                                  });
    }
};
const CoreLoaders g_coreLoaders;

}  // namespace

void Resources::RegisterLoader(const TypeInfo& type, std::vector<std::string> extensions, Loader loader) {
    state().loaders.push_back({&type, std::move(extensions), std::move(loader)});
}

std::filesystem::path Resources::root() {
    return Paths::assetRoot() / "Resources";
}

std::filesystem::path Resources::Locate(const std::string& path, const TypeInfo& type) {
    std::filesystem::path base = Paths::confine(root(), path);
    for (auto& l : state().loaders) {
        // The loader's type must be the requested type or derive from it: a request for Asset
        // admits both core loaders, one for Template skips the text loader.
        if (!l.type->IsA(type)) continue;
        for (auto& ext : l.extensions) {
            std::filesystem::path f = base;
            // Appends to the last segment, where /= would start a new one: "Scenes/1/S" becomes
            // "Scenes/1/S.prefab.json".
            f += ext;
            if (std::filesystem::is_regular_file(f)) return f;
        }
    }
    return {};
}

std::shared_ptr<Asset> Resources::LoadOrThrow(const std::string& path, const TypeInfo& type) {
    std::filesystem::path base = Paths::confine(root(), path);
    auto& s = state();
    for (auto& l : s.loaders) {
        if (!l.type->IsA(type)) continue;
        auto key = std::make_pair(path, l.type);
        if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
        for (auto& ext : l.extensions) {
            std::filesystem::path f = base;
            f += ext;
            if (!std::filesystem::is_regular_file(f)) continue;
            std::shared_ptr<Asset> a = l.load(f);
            if (!a) throw DataError(f.string() + ": could not be read as " + l.type->name);
            a->setPath(path);
            a->setName(f.stem().string());
            // Stored only after the loader succeeded, so a failed read leaves no entry and the
            // next call tries the file again.
            s.cache[key] = a;
            return a;
        }
    }
    throw DataError("no " + type.name + " resource \"" + path + "\" under " + root().string());
}

// An absent resource gives null silently; a refused path or unreadable file gives null with a log
// entry.
std::shared_ptr<Asset> Resources::Load(const std::string& path, const TypeInfo& type) {
    try {
        if (Locate(path, type).empty()) {
            // A cached asset may still be asked for; anything else is simply absent.
            for (auto& [key, asset] : state().cache)
                if (key.first == path && key.second->IsA(type)) return asset;
            return nullptr;
        }
        return LoadOrThrow(path, type);
    } catch (const std::exception& e) {
        Log::error("resources", e.what());
        return nullptr;
    }
}

void Resources::UnloadUnusedAssets() {
    auto& c = state().cache;
    for (auto it = c.begin(); it != c.end();) {
        // A count of 1 means only the cache holds the asset. One held by another cached asset that
        // is erased later in this pass stays until the next call.
        if (it->second.use_count() == 1)
            it = c.erase(it);
        else
            ++it;
    }
}

size_t Resources::cachedCount() {
    return state().cache.size();
}
// Assets still held elsewhere live on, but a later load reads the file again and makes a second
// object.
void Resources::ClearCache() {
    state().cache.clear();
}

std::shared_ptr<Asset> LoadAssetForField(const TypeInfo& type, const std::string& path) {
    return Resources::Load(path, type);
}

const std::string& AssetPathOf(const Asset& asset) {
    return asset.path();
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    return ObjectBuilder::Build(t, parent);
}

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return ObjectBuilder::Build(t, parent, &position, &rotation);
}

}  // namespace eng
