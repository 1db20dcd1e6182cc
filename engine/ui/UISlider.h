#pragma once
// A progress bar the user sets: pressing or dragging the background puts the
// value under the finger; pressing the thumb keeps the offset between finger and
// value while it is dragged. onDragFinished follows each release. `clicked` tells
// a reader that the user touched the slider since the reader last cleared it;
// setting the value from code leaves it alone. Under the controller scheme the
// touch handlers do nothing.
#include "engine/ui/UIProgressBar.h"

namespace eng::ui {

class UISlider : public UIProgressBar {
    ENG_OBJECT(UISlider, UIProgressBar)

    Delegate<> onDragFinished;
    bool clicked = false;  // cleared only by its readers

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
