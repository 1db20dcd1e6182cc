#pragma once
// The drag relay of UIDraggableCamera2: put on a touch area (with a collider), it
// passes presses, drags and wheel turns to that camera (the first one on this
// object or above unless set), while it is enabled and its object active.
#include "engine/Component.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UIDraggableCamera2;

class UIDragCamera2 : public Component, public UIEventReceiver {
    ENG_OBJECT(UIDragCamera2, Component)

    Ref<UIDraggableCamera2> draggableCamera;

    void Awake() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

private:
    bool live() const;
};

}  // namespace eng::ui
