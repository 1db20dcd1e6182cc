#pragma once
// A widget that draws one sprite of an atlas, by name. Simple stretches it over
// the rectangle; Sliced keeps the sprite's border at its pixel size and stretches
// the middle (panels and buttons of any size from one small picture); Filled
// shows the share fillAmount of it along fillDirection (bars). Without an atlas
// it draws a plain rectangle of its colour.
#include <memory>
#include <string>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

class UISprite : public UIWidget {
    ENG_OBJECT(UISprite, UIWidget)

    enum class Type { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical };

    std::shared_ptr<UIAtlas> atlas;
    Type spriteType = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1;  // 0..1
    bool invert = false;   // fill from the right, or from the top

    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(const std::string& n) { spriteName_ = n; }
    // The sprite's rectangle in the atlas, or null.
    const SpriteData* GetAtlasSprite() const;

    void OnFill(const FillContext& ctx, WidgetGeometry& out) override;
    void MakePixelPerfect() override;

private:
    std::string spriteName_;
    mutable std::string warned_;
};

}  // namespace eng::ui
