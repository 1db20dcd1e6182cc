#pragma once
// The orthographic camera of a UI root: it maps the root's world space to screen
// pixels for drawing (after the 3D pass) and back for touches. Its view is
// orthographicSize world units from the centre to the top edge; the root scales
// its virtual pixels so the screen height is two units. Touches hit colliders on
// the layers of eventReceiverMask (the UI layer by default). The camera ignores
// its object's scale; only position and rotation place the view.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng::ui {

class UICamera : public Component {
    ENG_OBJECT(UICamera, Component)

    float orthographicSize = 1;
    Vector4 rect{0, 0, 1, 1};            // viewport, normalised x, y, w, h from the bottom-left
    int depth = 0;                       // cameras draw in depth order; touches try the highest first
    uint32_t cullingMask = 1u << 19;      // layers it draws
    uint32_t eventReceiverMask = 1u << 19;  // layers whose colliders it hits

    // Viewport in pixels: x, y, w, h.
    Vector4 pixelRect() const;
    Vector2 WorldToScreen(const Vector3& world) const;
    // The point on the camera's plane under a screen pixel.
    Vector3 ScreenToWorld(const Vector2& screen) const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    // World units per screen pixel.
    float worldPerPixel() const;
    // Corners of the view in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;

    // The enabled camera that draws that layer (highest depth first), or null.
    static UICamera* FindForLayer(int layer);
    // Enabled cameras, highest depth first.
    static std::vector<UICamera*> All();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng::ui
