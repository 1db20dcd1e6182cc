#pragma once
// A progress bar the user sets: pressing or dragging the background puts the
// value under the finger; pressing the thumb keeps the offset between finger and
// value while it is dragged. onDragFinished follows each release.
#include "engine/ui/UIProgressBar.h"

namespace eng::ui {

class UISlider : public UIProgressBar {
    ENG_OBJECT(UISlider, UIProgressBar)

    Delegate<> onDragFinished;

    void Start() override;
    void OnPress(bool pressed) override { OnPressBackground(pressed); }
    void OnDrag(Vector2 delta) override { OnDragBackground(delta); }

protected:
    virtual void OnPressBackground(bool pressed);
    virtual void OnDragBackground(Vector2 delta);
    virtual void OnPressForeground(bool pressed);
    virtual void OnDragForeground(Vector2 delta);

    float offset_ = 0;  // value minus the value under the finger, while the thumb is held
};

}  // namespace eng::ui
