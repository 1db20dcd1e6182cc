/*
 * Merges the main textures of the listed objects' materials into one atlas and points those
 * materials at it. Start collects the textures, packs them and compares each rectangle with its
 * texture's size. If some were shrunk by packing, it scales copies to the sizes they got and packs
 * once more. Textures, rectangles and material slots are matched by position alone, so every walk
 * over gameObjects must visit the slots in the same order.
 */
#include "rigging/TextureCombiner.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Renderer.h"
#include "framework/Dev.h"
#include "rigging/TexturePacker.h"
#include "rigging/TextureScale.h"

ENG_REGISTER(TextureCombiner) {
    ENG_FIELD(gameObjects);
    ENG_FIELD(combined2Texture);
    ENG_FIELD(textureSize);
}

namespace {

std::vector<eng::Material*> MaterialsOf(const eng::Ref<eng::GameObject>& g, size_t k) {
    auto* r = g ? g->GetComponent<eng::Renderer>() : nullptr;
    if (!r)
        throw std::invalid_argument("TextureCombiner: gameObjects[" + std::to_string(k) + "]" +
                                    (g ? " (" + g->name() + ")" : std::string()) + " has no renderer");
    // The renderer's own copies, so that materials other objects share keep their texture.
    return r->materials();
}

}  // namespace

void TextureCombiner::Start() {
    // The originals must be collected before packing, since packing replaces each material's main
    // texture with the atlas and a later read would return that.
    std::vector<std::shared_ptr<eng::Texture2D>> textures = GetTextures();
    std::vector<eng::Rect> rects = PackAndSetTextures(textures);
    std::vector<std::shared_ptr<eng::Texture2D>> again = CheckSize(textures, rects);
    if (!again.empty()) {
        Dev::Log::D("needResize");
        // This pass builds a new atlas from the scaled list and moves the materials over to it;
        // its rectangles are not compared again.
        PackAndSetTextures(again);
    }
}

std::vector<std::shared_ptr<eng::Texture2D>> TextureCombiner::GetTextures() {
    std::vector<std::shared_ptr<eng::Texture2D>> out;
    // A slot without a material or texture still adds a null entry, which keeps list positions
    // equal to slot positions.
    for (size_t k = 0; k < gameObjects.size(); ++k)
        for (eng::Material* m : MaterialsOf(gameObjects[k], k)) out.push_back(m ? m->mainTexture() : nullptr);
    return out;
}

// Expects one entry per material slot, in the order GetTextures produces, and returns one
// rectangle for each.
std::vector<eng::Rect> TextureCombiner::PackAndSetTextures(const std::vector<std::shared_ptr<eng::Texture2D>>& textures) {
    combined2Texture = std::make_shared<eng::Texture2D>(textureSize, textureSize);
    combined2Texture->setName(gameObject()->name() + " atlas");
    std::vector<eng::Rect> rects = TexturePacker::Pack(*combined2Texture, textures);
    size_t i = 0;
    for (size_t k = 0; k < gameObjects.size(); ++k)
        for (eng::Material* m : MaterialsOf(gameObjects[k], k)) {
            const eng::Rect& r = rects[i];
            // A slot without a texture has no place in the atlas and keeps its material.
            if (m && textures[i]) {
                m->setMainTexture(combined2Texture);
                // Scale and offset map the mesh's 0 to 1 coordinates into the rectangle: with x
                // 0.5 and width 0.25, u = 0 lands at 0.5 and u = 1 at 0.75. Coordinates outside 0
                // to 1 would reach beyond the rectangle.
                m->setMainTextureScale({r.width, r.height});
                m->setMainTextureOffset({r.x, r.y});
            }
            // Advances for skipped slots too, otherwise later materials would get a neighbour's
            // rectangle.
            ++i;
        }
    return rects;
}

std::vector<std::shared_ptr<eng::Texture2D>> TextureCombiner::CheckSize(const std::vector<std::shared_ptr<eng::Texture2D>>& textures,
                                                                        const std::vector<eng::Rect>& rects) {
    std::map<const eng::Texture2D*, std::shared_ptr<eng::Texture2D>> textureMap;  // original -> its scaled copy
    std::vector<std::shared_ptr<eng::Texture2D>> next(textures.size());
    bool shrunk = false;
    for (size_t i = 0; i < textures.size(); ++i) {
        const std::shared_ptr<eng::Texture2D>& t = textures[i];
        next[i] = t;
        if (!t) continue;
        // Rounded: the rectangle came from whole pixels, and float noise must not
        // count as a shrink.
        const int w = static_cast<int>(std::lround(rects[i].width * static_cast<float>(combined2Texture->width())));
        const int h = static_cast<int>(std::lround(rects[i].height * static_cast<float>(combined2Texture->height())));
        // A texture 512 wide with a rectangle 0.25 wide in a 1024 atlas got 256 pixels, so it
        // counts as shrunk; being smaller on one side is enough.
        if (w >= t->width() && h >= t->height()) continue;
        shrunk = true;
        // Slots sharing a texture share one scaled copy, sized by the first of them that is found
        // shrunk.
        auto it = textureMap.find(t.get());
        if (it == textureMap.end()) {
            // Bilinear resizes the texture it is given, so it works on a clone and the original
            // keeps its pixels.
            auto copy = t->clone();
            copy->setName(t->name());
            TextureScale::Bilinear(*copy, w, h);
            it = textureMap.emplace(t.get(), copy).first;
            Dev::Log::D("!textureMap.Contains");
        }
        next[i] = it->second;
        Dev::Log::D("newWith:" + std::to_string(w));
        Dev::Log::D("newHeight:" + std::to_string(h));
        Dev::Log::D("texture.width:" + std::to_string(it->second->width()));
        Dev::Log::D("texture.height:" + std::to_string(it->second->height()));
    }
    // An empty result tells Start that one pass was enough. Otherwise the list has full length,
    // with untouched textures and nulls in their places, so it can be packed like the first.
    if (!shrunk) return {};
    return next;
}

std::shared_ptr<eng::Texture2D> TextureCombiner::ScaleTexture(const eng::Texture2D& originalTexture, float scaleFactor) {
    // Sizes round up: 5 pixels at factor 0.5 give 3, and a small positive factor still leaves one
    // pixel.
    const int w = static_cast<int>(std::ceil(static_cast<float>(originalTexture.width()) * scaleFactor));
    const int h = static_cast<int>(std::ceil(static_cast<float>(originalTexture.height()) * scaleFactor));
    auto result = std::make_shared<eng::Texture2D>(w, h);
    // The source's pixel array fills the new size from (0, 0); what it cannot fill stays clear.
    std::vector<eng::Color> pixels = originalTexture.getPixels();
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h), eng::Color{0, 0, 0, 0});
    result->setPixels(pixels);
    return result;
}
