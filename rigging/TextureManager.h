#pragma once
// Loads character textures by resource path and pastes described pieces into a
// character's texture. The texture state follows the device tier, read once when
// the manager is made: Normal on the high tier, Half on the low tier, and
// LoadWithState loads at that size (a half or a quarter of each side, at least 1).
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Texture2D.h"
#include "rigging/Texture2DHelper.h"

class TextureManager {
public:
    enum class TextureState { Normal = 0, Half = 1, Quater = 2 };

    TextureState textureState = TextureState::Normal;

    // The one manager, made on first use (main thread only: no lock).
    static TextureManager& GetInstance();
    // The state a manager made now takes: Normal on the high tier, Half on the low.
    static TextureState StateForTier();

    // A new copy of the 2D texture at the path; null when the resource is of
    // another type. A missing resource throws (the resource loader's error).
    std::shared_ptr<eng::Texture2D> Load(const std::string& path);
    // Load, reduced by textureState.
    std::shared_ptr<eng::Texture2D> LoadWithState(const std::string& path);

    // Pastes the whole piece at textureInfo.path, at (x, y), into the main texture of
    // the material of the target's skinned mesh renderer (blockWidth and blockHeight
    // are not read). False when it could not: no renderer, material or texture, no
    // such piece, or a piece that leaves the texture; the reason is logged naming the
    // target and the path, and the texture is not changed.
    bool Set(eng::GameObject* target, const Texture2DHelper::TextureInfo& textureInfo);

private:
    TextureManager();
};
