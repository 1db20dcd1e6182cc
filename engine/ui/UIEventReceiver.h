#pragma once
// What a component implements to hear touches on its object. The event system
// calls these on every enabled component of the hit object that derives from it.
// Deltas and positions are screen pixels; UIEventSystem::currentTouch() tells more
// about the touch being handled.
#include "engine/Math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    virtual void OnPress(bool pressed) {}
    virtual void OnClick() {}
    virtual void OnHover(bool over) {}
    virtual void OnSelect(bool selected) {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 delta) {}
    virtual void OnDragEnd() {}
    virtual void OnDrop(GameObject* dragged) {}
    virtual void OnScroll(float delta) {}
};

}  // namespace eng::ui
