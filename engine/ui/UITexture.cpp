/*
 * Draws one picture as a single quad, loading its PNG the first time image() is called after
 * texturePath changes. An empty path leaves an image set from code in place.
 */
#include "engine/ui/UITexture.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UITexture) {
    ENG_FIELD(texturePath);
    ENG_FIELD(uvRect);
}

const Image* UITexture::image() {
    if (!texturePath.empty() && loadedPath_ != texturePath) {
        // Recorded before loading, so a file that fails is logged once and not tried again at
        // every fill; the old picture is dropped as well.
        loadedPath_ = texturePath;
        try {
            const auto file = Paths::confine(Resources::root(), texturePath + ".png");
            image_ = Image::LoadPng(file);
        } catch (const std::exception& e) {
            Log::error("ui", std::string("texture of ") + name() + ": " + e.what());
            image_.reset();
        }
    }
    return image_.get();
}

void UITexture::MakePixelPerfect() {
    // Sizes to the visible part: a 256x128 picture with uvRect.z 0.5 gives 128x128.
    if (const Image* img = image()) SetDimensions(int(img->width() * uvRect.z), int(img->height() * uvRect.w));
}

void UITexture::OnFill(const FillContext&, WidgetGeometry& out) {
    const Image* img = image();
    if (!img) return;
    out.image = img;
    auto c = localCorners();
    const Color col = finalColor();
    out.AddQuad({c[0].x, c[0].y}, {c[2].x, c[2].y}, {uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w},
                col, col);
}

}  // namespace eng::ui
