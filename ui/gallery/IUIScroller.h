#pragma once
// Something that scrolls by pixel deltas or to pixel positions.
#include "engine/Math.h"

namespace Qv::UI {

class IUIScroller {
public:
    virtual ~IUIScroller() = default;
    virtual void ScrollByX(float delta) = 0;
    virtual void ScrollByY(float delta) = 0;
    virtual void ScrollBy(eng::Vector2 delta) = 0;
    virtual void ScrollToX(float target) = 0;
    virtual void ScrollToY(float target) = 0;
    virtual void ScrollTo(eng::Vector2 target) = 0;
};

}  // namespace Qv::UI
