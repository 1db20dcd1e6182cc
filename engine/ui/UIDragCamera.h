#pragma once
// Put on a touch area (with a collider): passes its presses, drags and wheel
// turns to a draggable camera (the first one on this object or above unless set).
#include "engine/Component.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UIDraggableCamera;

class UIDragCamera : public Component, public UIEventReceiver {
    ENG_OBJECT(UIDragCamera, Component)

    Ref<UIDraggableCamera> draggableCamera;

    void Awake() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

private:
    bool live() const;
};

}  // namespace eng::ui
