#pragma once
// Base of widgets and panels: a rectangle in its object's local space (virtual
// pixels under a root) with an alpha that multiplies down the tree, so fading a
// panel or a parent widget fades everything under it.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng::ui {

class UIRoot;

// Layer the widgets live on; the UI camera's events reach colliders on it.
inline constexpr int kUILayer = 19;

class UIRect : public Component {
    ENG_OBJECT(UIRect, Component)

    virtual float alpha() const { return 1; }
    virtual void setAlpha(float a) {}
    // Own alpha times the parent rectangle's final alpha.
    float finalAlpha() const;
    // The nearest widget or panel above this one (a widget's own panel first).
    virtual UIRect* parentRect() const;

    // Corners bottom-left, top-left, top-right, bottom-right.
    virtual std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;

    UIRoot* root() const;
};

}  // namespace eng::ui
