#pragma once
// A progress bar whose foreground is a bar of barSize (the share of the content
// in view) that slides along the background by value. Dragging it, or pressing
// the background, moves the value; a scroll view listens to onChange. Value 0
// is the left end of a horizontal bar and the top of a vertical one.
#include "engine/ui/UIProgressBar.h"

namespace eng::ui {

class UIScrollBar : public UIProgressBar {
    ENG_OBJECT(UIScrollBar, UIProgressBar)

    float barSize() const { return barSize_; }
    void setBarSize(float s);

    void ForceUpdate() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    float barSize_ = 1;
};

}  // namespace eng::ui
