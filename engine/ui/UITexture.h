#pragma once
// A widget that draws a whole picture (or the part uvRect picks): a PNG under
// Resources named by texturePath, or an image set from code.
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

class UITexture : public UIWidget {
    ENG_OBJECT(UITexture, UIWidget)

    std::string texturePath;           // Resources path without ".png"
    Vector4 uvRect{0, 0, 1, 1};        // x, y, w, h in 0..1 from the top-left

    void setImage(std::shared_ptr<Image> img) { image_ = std::move(img); }
    const Image* image();

    void OnFill(const FillContext& ctx, WidgetGeometry& out) override;
    void MakePixelPerfect() override;

private:
    std::shared_ptr<Image> image_;
    std::string loadedPath_;
};

}  // namespace eng::ui
