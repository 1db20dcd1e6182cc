#pragma once
// Turns pointer events into widget events. A press goes to the topmost collider
// under the pointer (the one whose widget draws last) that the UI camera sees and
// no clipping panel hides; moves past the drag threshold start a drag, which goes
// on reaching the pressed object wherever the pointer is; a release over the
// pressed object is a click unless the touch was dragged away (see
// ClickNotification). Drops, hover (mouse only) and wheel scrolls follow.
#include <functional>
#include <map>

#include "engine/GameObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UICamera;

enum class ClickNotification {
    None,         // the release sends no click
    Always,       // a release over the pressed object clicks (until a drag passes the click threshold)
    BasedOnDelta  // clicks when the release lies within the click threshold of the press
};

struct TouchState {
    int id = 0;
    Vector2 position{0, 0};
    Vector2 lastPosition{0, 0};
    Vector2 delta{0, 0};       // since the last event
    Vector2 startPosition{0, 0};
    float travel = 0;          // path length since the press, pixels
    Ref<GameObject> pressed;
    Ref<GameObject> current;   // under the pointer at the last event
    bool dragStarted = false;
    ClickNotification clickNotification = ClickNotification::Always;
    Vector2 totalDelta() const { return position - startPosition; }
};

struct UIHit {
    GameObject* object = nullptr;
    UICamera* camera = nullptr;
    Vector3 point{0, 0, 0};
};

// What the player drives the widgets with; a controller moves a selection rather
// than touching widgets.
enum class ControlScheme { Mouse, Touch, Controller };

class UIEventSystem {
public:
    // Set by the platform layer; widgets that only make sense under a finger check it.
    static inline ControlScheme currentScheme = ControlScheme::Touch;

    float mouseDragThreshold = 4;   // pixels before a mouse press becomes a drag
    float mouseClickThreshold = 10;
    float touchDragThreshold = 40;  // fingers wobble more
    float touchClickThreshold = 40;

    void Process(const PointerEvent& e);

    // The topmost hit object under a screen point, or none.
    UIHit Raycast(Vector2 screen) const;

    // Calls f on each enabled receiver component of go; an exception ends that
    // one call and is logged.
    static void Notify(GameObject* go, const char* what, const std::function<void(UIEventReceiver&)>& f);

    // The touch being handled while an event is delivered, else null.
    static TouchState* currentTouch();
    GameObject* hoveredObject() const { return hovered_.get(); }
    GameObject* selectedObject() const { return selected_.get(); }
    void setSelectedObject(GameObject* go);
    const TouchState* touch(int id) const;
    // Forgets every touch (a scene change); pressed objects get no release.
    void Reset();

private:
    void Press(TouchState& t, GameObject* hit);
    void Release(TouchState& t, bool cancelled);
    void SetHover(GameObject* go);

    std::map<int, TouchState> touches_;
    Ref<GameObject> hovered_;
    Ref<GameObject> selected_;
};

}  // namespace eng::ui
