#pragma once
// Groups the widgets under it: they draw in the panel's depth order, fade with its
// alpha, and, with clipping on, show (and take touches) only inside its clip
// region. A scroll view moves the panel's object and shifts the clip offset back
// by as much, so the region stays put on screen while the content slides.
#include "engine/ui/Delegate.h"
#include "engine/ui/UIRect.h"

namespace eng::ui {

class UICamera;

enum class Clipping { None, SoftClip, ConstrainButDontClip };

class UIPanel : public UIRect {
    ENG_OBJECT(UIPanel, UIRect)

    int depth = 0;
    Clipping clipping = Clipping::None;
    Vector4 baseClipRegion{0, 0, 300, 200};  // centre x, y and size w, h in local space
    Vector2 clipSoftness{0, 0};              // fade-out band inside the edges, pixels
    Vector2 clipOffset() const { return clipOffset_; }
    void setClipOffset(Vector2 o);

    float alpha() const override { return alpha_; }
    void setAlpha(float a) override { alpha_ = a; }

    bool hasClipping() const { return clipping == Clipping::SoftClip; }
    bool constrains() const { return clipping != Clipping::None; }
    // Centre and size of the region in local space, offset applied; without
    // clipping, the view of the camera that draws it.
    Vector4 finalClipRegion() const;
    std::array<Vector3, 4> localCorners() const override;

    // Inside the clip regions of this panel and of every clipping panel above it.
    bool IsVisible(const Vector3& worldPoint) const;
    // How far content with local bounds [min, max] must move to sit inside the region.
    Vector2 CalculateConstrainOffset(Vector2 min, Vector2 max) const;
    static Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea);

    // Raised after the clip offset changes.
    Delegate<UIPanel*> onClipMove;

private:
    float alpha_ = 1;
    Vector2 clipOffset_{0, 0};
};

}  // namespace eng::ui
