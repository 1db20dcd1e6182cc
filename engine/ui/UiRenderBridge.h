#pragma once
// Hands the toolkit's draw list to the render module's 2D layer (its sprite
// batch, drawn after every camera). Images become textures once and again when
// they change. The batch takes upright rectangles with one colour each, so a
// quad is drawn as its bounding rectangle, cut to its clip rectangle here, with
// its vertices' average colour: rotated widgets draw unrotated and label
// gradients flatten to their middle colour until the batch takes free quads.
#include <map>
#include <memory>

#include "engine/ui/DrawList.h"

namespace eng {
class Texture2D;
class RenderModule;
}  // namespace eng

namespace eng::ui {

class UiRenderBridge : public DrawSink {
public:
    void DrawUi(const DrawList& list, int screenWidth, int screenHeight) override;
    // Installs a bridge on the current engine's toolkit when it has a render module.
    static void InstallIfRendering();

private:
    std::shared_ptr<const Texture2D> TextureFor(const Image* image);
    struct Cached {
        std::shared_ptr<Texture2D> texture;
        uint64_t version = 0;
    };
    std::map<const Image*, Cached> textures_;
};

}  // namespace eng::ui
