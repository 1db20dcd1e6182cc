#pragma once
// Put on the content of a scroll view (with a collider): its presses, drags and
// wheel turns move the scroll view (the nearest one above unless set).
#include "engine/Component.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UIScrollView;

class UIDragScrollView : public Component, public UIEventReceiver {
    ENG_OBJECT(UIDragScrollView, Component)

    Ref<UIScrollView> scrollView;

    void Start() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

private:
    UIScrollView* view();
};

}  // namespace eng::ui
