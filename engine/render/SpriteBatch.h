#pragma once
// The 2D layer: quads and text in screen pixels ((0, 0) lower-left), drawn in the
// order given after every camera. The widget toolkit fills it during the UI step;
// the render module draws and empties it each frame.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderBackend.h"

namespace eng {

// Quads drawn in one call: one texture, one blend state (`opaque`: drawn without
// blending), in the order they are listed.
struct SpriteRun {
    const Texture2D* texture = nullptr;
    bool opaque = false;
    std::vector<uint32_t> quads;  // indices into the batch
    Rect bounds;                  // of every quad in the run
};

// Groups a frame's quads into few draws without changing what the frame shows: a
// quad joins an earlier run of its texture and blend state when it overlaps no quad
// drawn between that run and its own place, since quads that share no pixel may be
// drawn in either order. Runs come in drawing order. Quads only touching along an
// edge share no pixel (a pixel is drawn by the quad its centre lies in).
std::vector<SpriteRun> SpriteRuns(const std::vector<SpriteQuad>& quads);

class SpriteBatch {
public:
    // uv is the part of the texture in texture coordinates; null texture: plain colour.
    // `opaque`: every texel under uv is opaque (see SpriteQuad).
    void Draw(std::shared_ptr<const Texture2D> texture, const Rect& screen, const Rect& uv = {},
              const Color& color = {1, 1, 1, 1}, bool opaque = false);
    // One line of UTF-8 text, its baseline starting at (x, y).
    void DrawText(const Font& font, std::string_view text, float x, float y, float pixelHeight,
                  const Color& color = {1, 1, 1, 1});

    // Sent to the GPU at the next draw without being drawn, so that a page shown
    // later does not wait for its uploads.
    void Preload(std::shared_ptr<const Texture2D> texture) { preloads_.push_back(std::move(texture)); }

    const std::vector<SpriteQuad>& quads() const { return quads_; }
    const std::vector<std::shared_ptr<const Texture2D>>& preloads() const { return preloads_; }
    void Clear() {
        quads_.clear();
        preloads_.clear();
    }

private:
    std::vector<SpriteQuad> quads_;
    std::vector<std::shared_ptr<const Texture2D>> preloads_;
};

}  // namespace eng
