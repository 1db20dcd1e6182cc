/*
 * Loads, copies and releases resources through eng::Resources. Templates are instantiated by the
 * engine, while other assets are matched by type against a process-wide list of copy functions,
 * which RegisterCopy must have filled beforehand.
 */
#include "framework/res/ResManager.h"

#include <stdexcept>
#include <vector>

namespace Qv::Res {
namespace {

struct CopyEntry {
    const eng::TypeInfo* type;
    ResManager::Copy copy;
};

// A function-local static is built on first use, so registrations made during static
// initialisation find it ready.
std::vector<CopyEntry>& copies() {
    static std::vector<CopyEntry> c;
    return c;
}

}  // namespace

std::shared_ptr<eng::Asset> ResManager::Load(const std::string& path) { return eng::Resources::Load(path, eng::Asset::StaticType()); }

eng::GameObject* ResManager::Instantiate(const std::string& path) {
    auto asset = eng::Resources::LoadOrThrow(path, eng::Template::StaticType());
    return eng::Instantiate(static_cast<const eng::Template&>(*asset));
}

std::shared_ptr<eng::Asset> ResManager::InstantiateAsset(const std::string& path) {
    auto asset = eng::Resources::LoadOrThrow(path, eng::Asset::StaticType());
    const eng::TypeInfo& type = asset->type();
    // The most derived registration wins.
    const CopyEntry* best = nullptr;
    // If C derives from B and B from A, with A and B registered, a C is copied by B's function in
    // whichever order they were added.
    for (const auto& e : copies())
        if (type.IsA(*e.type) && (!best || e.type->IsA(*best->type))) best = &e;
    if (!best) throw std::invalid_argument("ResManager.Instantiate(\"" + path + "\"): a " + type.name + " cannot be copied");
    auto copy = best->copy(*asset);
    if (copy) copy->setName(asset->name() + "(Clone)");
    return copy;
}

void ResManager::Unload(std::shared_ptr<eng::Asset>& asset) {
    // Dropped before the sweep, otherwise this handle would itself keep the asset in use.
    asset.reset();
    eng::Resources::UnloadUnusedAssets();
}

void ResManager::UnloadUnusedAssets() { eng::Resources::UnloadUnusedAssets(); }

void ResManager::RegisterCopy(const eng::TypeInfo& type, Copy copy) { copies().push_back({&type, std::move(copy)}); }

}  // namespace Qv::Res
