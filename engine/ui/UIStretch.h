#pragma once
// Sizes its widget (or, with no widget, scales its object) to a share of a
// container: a widget, a panel's clip region, or the screen. Horizontal,
// Vertical and Both take relativeSize of the container's width and/or height,
// less borderPadding; BasedOnHeight takes both from the height; the two
// KeepingRatio styles keep initialSize's proportions while filling the container
// (cropping) or fitting inside it. runOnlyOnce as for UIAnchor.
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng::ui {

class UICamera;

class UIStretch : public Component {
    ENG_OBJECT(UIStretch, Component)

    enum class Style { None, Horizontal, Vertical, Both, BasedOnHeight, FillKeepingRatio, FitInternalKeepingRatio };

    Ref<UICamera> uiCamera;
    Ref<GameObject> container;
    Style style = Style::None;
    // Run once: the component positions on five consecutive frames (the start run
    // and four frame runs) before it switches itself off, so a layout that settles
    // over a few frames is caught; a new screen size gives five more runs.
    bool runOnlyOnce = true;
    int count = 0;  // runs since the start or the last re-arm
    Vector2 relativeSize{1, 1};
    Vector2 initialSize{1, 1};
    Vector2 borderPadding{0, 0};

    void Run();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual void AfterRun();
    virtual void OnScreenResize();

private:
    uint64_t resizeSub_ = 0;
    uint64_t countedFrame_ = UINT64_MAX;
    bool subscribed_ = false;
};

}  // namespace eng::ui
