#pragma once
// Sizes a widget for the device's screen from its size in pixels on a reference
// screen (800 x 480), by driving the toolkit's stretch component: each axis by its
// own ratio, or uniformly by the width's, the height's or the smaller ratio.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIStretch.h"

class ScreenStretcher : public eng::Component {
    ENG_OBJECT(ScreenStretcher, eng::Component)

    enum class ScaleType : int32_t { Width = 0, Height = 1, Min = 2, Both = 3 };

    bool scale = true;  // from the reference screen, else relativeSize and container as given
    ScaleType scaleType = ScaleType::Min;
    eng::Ref<eng::ui::UICamera> uiCamera;
    bool runOnlyOnce = false;
    int width = 0, height = 0;  // pixels on the reference screen
    int origScreenWidth = 800, origScreenHeight = 480;
    eng::Ref<eng::ui::UIStretch> stretch;
    eng::Vector2 relativeSize{1, 1};
    eng::Ref<eng::GameObject> container;

    void Awake() override;
    void Set();
    // Min settles on Width or Height the first time and keeps that choice.
    eng::Vector2 GetRelativeSize();
    bool Scale() const { return scale; }
    void setScale(bool v);
};
