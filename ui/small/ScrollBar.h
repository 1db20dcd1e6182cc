#pragma once
// A drag-scroll bar: drags move `value` by the drag over its collider's height.
#include "engine/Component.h"

class ScrollBar : public eng::Component {
    ENG_OBJECT(ScrollBar, eng::Component)

    float value = 0;
    float y = 0;  // the box collider's height

    void onDrag(eng::Vector2 delta);
    void OnScroll(float) {}
    void Start() override;
};
