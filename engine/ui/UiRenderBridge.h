#pragma once
// Hands the toolkit's draw list to the render module's 2D layer (its sprite
// batch, drawn after every camera). Images become textures once and again when
// they change. The batch takes upright rectangles with one colour each, so a
// quad is drawn as its bounding rectangle, cut to its clip rectangle here, with
// its vertices' average colour: rotated widgets draw unrotated and label
// gradients flatten to their middle colour until the batch takes free quads.
// Quads whose texels are all opaque are marked so, for drawing without blending;
// quads of no alpha are left out. A texture made from an image held by a shared
// pointer gives up its CPU pixels once uploaded (they are the image's) and forgets
// the image when it is gone; a picture read from a file gives up its own pixels
// once copied (the texture reads them from the file again), so the opacity of its
// texels is kept here, a bit each.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/DrawList.h"

namespace eng {
class Texture2D;
class RenderModule;
}  // namespace eng

namespace eng::ui {

class UiRenderBridge : public DrawSink {
public:
    void DrawUi(const DrawList& list, int screenWidth, int screenHeight) override;
    // With a backend that draws: copies the image to its texture and has the render
    // module upload it at the next frame. Headless runs skip it (nothing is drawn).
    bool Prepares() const override;
    void Prepare(const Image& image) override;
    // Installs a bridge on the current engine's toolkit when it has a render module.
    static void InstallIfRendering();

private:
    struct Cached {
        std::weak_ptr<const Image> owner;  // set when `shared`: the image is held by a shared pointer
        bool shared = false;
        std::shared_ptr<Texture2D> texture;
        uint64_t version = 0;
        // Texel rectangles (x0, y0, x1, y1, inclusive) looked at: all opaque or not.
        std::map<std::array<int, 4>, bool> opaque;
        std::vector<bool> solid;  // alpha 255, rows from the top
    };
    Cached* EntryFor(const Image* image);
    // Whether bilinear sampling over u0..u1, v0..v1 (0..1 from the top-left) reads only opaque texels.
    static bool Opaque(const Image& image, Cached& c, float u0, float u1, float v0, float v1);
    std::map<const Image*, Cached> textures_;
    int frames_ = 0;
};

}  // namespace eng::ui
