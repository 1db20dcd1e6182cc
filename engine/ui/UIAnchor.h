#pragma once
// Keeps its object at a side or corner of a container: a widget, a panel's clip
// region, or (with none) the UI camera's view of the screen. relativeOffset moves
// it by a share of the container's size, pixelOffset by virtual pixels. With
// runOnlyOnce it places the object when it starts and switches itself off; a new
// screen size switches it on again for another placement.
#include "engine/Component.h"
#include "engine/ui/UIRect.h"

namespace eng::ui {

class UICamera;

class UIAnchor : public Component {
    ENG_OBJECT(UIAnchor, Component)

    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    Ref<UICamera> uiCamera;    // none: the camera that draws this layer
    Ref<GameObject> container; // none: the screen
    Side side = Side::Center;
    // Run once: the component positions on five consecutive frames (the start run
    // and four frame runs) before it switches itself off, so a layout that settles
    // over a few frames is caught; a new screen size gives five more runs.
    bool runOnlyOnce = true;
    int count = 0;  // runs since the start or the last re-arm
    Vector2 relativeOffset{0, 0};
    Vector2 pixelOffset{0, 0};

    // Places the object now.
    void Run();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Corners (world) of what a layout component of obj measures against: the
    // container's widget or panel, else the camera's view.
    static std::array<Vector3, 4> ContainerCorners(GameObject* container, UICamera* cam, const GameObject& self);

protected:
    // After each run: the run-once switch-off.
    virtual void AfterRun();
    // A new screen size.
    virtual void OnScreenResize();

private:
    uint64_t resizeSub_ = 0;
    uint64_t countedFrame_ = UINT64_MAX;
    bool subscribed_ = false;
};

}  // namespace eng::ui
