#pragma once
// Small layout helpers shared by the scrolling widgets.
#include "engine/Math.h"

namespace eng {
class Transform;
class GameObject;
}

namespace eng::ui {

struct Bounds2 {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    bool valid = false;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    void Encapsulate(Vector2 p);
};

// Bounds of the active widgets under root (root included), in the local space of `space`.
Bounds2 WidgetBounds(const GameObject& root, const Transform* space);

// Decays a velocity as a spring of that strength would over dt seconds and returns
// the distance it covers meanwhile (the frame's movement).
Vector3 SpringDampen(Vector3& velocity, float strength, float dt);

}  // namespace eng::ui
