#pragma once
// Packs the main textures of its objects' materials into one square atlas at the
// first frame and points every material at its part of it (texture scale and
// offset). When the packing had to shrink a texture, that texture is replaced in
// the list by a copy scaled to the size it got (on worker threads, bilinear; one
// copy per texture however many materials share it), and the list is packed once
// more; the textures themselves, which other objects may use, stay as they are.
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

class TextureCombiner : public eng::Component {
    ENG_OBJECT(TextureCombiner, eng::Component)

    std::vector<eng::Ref<eng::GameObject>> gameObjects;
    std::shared_ptr<eng::Texture2D> combined2Texture;  // the atlas of the last packing
    int textureSize = 1024;                            // side of the atlas in pixels

    // Gathers, packs, and packs again with scaled copies when something shrank.
    // An object without a renderer throws std::invalid_argument naming it.
    void Start() override;

private:
    // One entry per material slot of the objects' renderers, in order; null for a
    // slot without a 2D main texture.
    std::vector<std::shared_ptr<eng::Texture2D>> GetTextures();
    std::vector<eng::Rect> PackAndSetTextures(const std::vector<std::shared_ptr<eng::Texture2D>>& textures);
    // The list to pack again, or empty when nothing shrank.
    std::vector<std::shared_ptr<eng::Texture2D>> CheckSize(const std::vector<std::shared_ptr<eng::Texture2D>>& textures,
                                                           const std::vector<eng::Rect>& rects);
    // A new texture of ceil(size x factor) holding the source's pixel array from
    // (0, 0), not applied. Kept for tools; nothing calls it.
    static std::shared_ptr<eng::Texture2D> ScaleTexture(const eng::Texture2D& originalTexture, float scaleFactor);
};
