/*
 * Hands out copies of 2D textures by resource path and pastes pieces into the texture a
 * character's material already has. Load is the base of both: LoadWithState shrinks its result by
 * the divisor that textureState selects, while Set pastes it at full size. The shared manager
 * takes its state from the device tier when it is first asked for. The field is public and
 * LoadWithState reads it on each call, so a later change affects only later loads.
 */
#include "rigging/TextureManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/Dev.h"
#include "framework/res/ResManager.h"
#include "profile/qv/DeviceTier.h"
#include "rigging/TextureScale.h"

namespace {

// Textures copy as new textures with the same pixels and settings.
const bool kTextureCopy = [] {
    // Initialising the constant is what runs this registration. The static_cast relies on being
    // called only for assets of the type registered here.
    Qv::Res::ResManager::RegisterCopy(eng::Texture2D::StaticType(), [](const eng::Asset& a) -> std::shared_ptr<eng::Asset> {
        return static_cast<const eng::Texture2D&>(a).clone();
    });
    return true;
}();

}  // namespace

TextureManager::TextureState TextureManager::StateForTier() {
    return Qv::Device::SysInfoManager::SysLevelHigh() ? TextureState::Normal : TextureState::Half;
}

TextureManager::TextureManager() : textureState(StateForTier()) {}

TextureManager& TextureManager::GetInstance() {
    static TextureManager instance;
    return instance;
}

std::shared_ptr<eng::Texture2D> TextureManager::Load(const std::string& path) {
    // An asset of another type ends here with null. A null result from this load goes on to
    // Instantiate.
    if (auto existing = Qv::Res::ResManager::Load(path); existing && !std::dynamic_pointer_cast<eng::Texture2D>(existing))
        return nullptr;
    return Qv::Res::ResManager::Instantiate<eng::Texture2D>(path);
}

std::shared_ptr<eng::Texture2D> TextureManager::LoadWithState(const std::string& path) {
    auto t = Load(path);
    const int divisor = textureState == TextureState::Half ? 2 : textureState == TextureState::Quater ? 4 : 1;
    // Integer division drops the remainder, so a 1025x1 texture at Half becomes 512x1: the height
    // would be 0 without the lower bound, and TextureScale refuses 0.
    if (t && divisor > 1) TextureScale::Bilinear(*t, std::max(1, t->width() / divisor), std::max(1, t->height() / divisor));
    return t;
}

bool TextureManager::Set(eng::GameObject* target, const Texture2DHelper::TextureInfo& textureInfo) {
    // Built outside the try block so that the catch can use it; the name is read only from a live
    // target.
    const std::string where = "TextureManager.Set(" + (eng::IsAlive(target) ? target->name() : std::string("(none)")) + ", \"" +
                              textureInfo.path + "\"): ";
    try {
        if (!eng::IsAlive(target)) throw std::invalid_argument("no target");
        auto* r = target->GetComponent<eng::SkinnedMeshRenderer>();
        if (!r) throw std::invalid_argument("the target has no skinned mesh renderer");
        eng::Material* material = r->material();
        if (!material) throw std::invalid_argument("the target's renderer has no material");
        std::shared_ptr<eng::Texture2D> texture = material->mainTexture();
        if (!texture) throw std::invalid_argument("the target's material has no main texture");
        std::shared_ptr<eng::Texture2D> piece = Load(textureInfo.path);
        if (!piece) throw std::invalid_argument("the resource is no 2D texture");
        // The paste goes into the material's own texture object, not a copy, so other materials
        // sharing that object see it too.
        Texture2DHelper::replaceTexture2D(*texture, *piece, textureInfo.x, textureInfo.y);
        material->setMainTexture(texture);
        return true;
    } catch (const std::exception& e) {
        Dev::Log::E(where + e.what());
        return false;
    }
}
