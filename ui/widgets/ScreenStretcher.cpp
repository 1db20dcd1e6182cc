/*
 * Turns a widget's size on a reference screen into the fractions that the toolkit's stretch
 * component works with. Awake and setScale both go through Set, which fetches the stretch
 * component on the same object and overwrites its settings, so a later change to the fields here
 * takes effect at the next Set.
 */
#include "ui/widgets/ScreenStretcher.h"

#include "engine/Screen.h"
#include "framework/components/ComponentHelper.h"

ENG_REGISTER(ScreenStretcher) {
    ENG_FIELD(scale);
    ENG_FIELD(scaleType);
    ENG_FIELD(uiCamera);
    ENG_FIELD(runOnlyOnce);
    ENG_FIELD(width);
    ENG_FIELD(height);
    ENG_FIELD(origScreenWidth);
    ENG_FIELD(origScreenHeight);
    ENG_FIELD(relativeSize);
    ENG_FIELD(container);
    ENG_PROPERTY(Scale, Scale, setScale);
}

void ScreenStretcher::Awake() {
    // Set comes before the disabling, so the stretch component is configured even when this one
    // runs once.
    Set();
    if (runOnlyOnce) setEnabled(false);
}

void ScreenStretcher::setScale(bool v) {
    scale = v;
    Set();
}

void ScreenStretcher::Set() {
    eng::ui::UIStretch* s = Qv::Components::ComponentHelper::Get<eng::ui::UIStretch>(gameObject());
    stretch = s;
    s->uiCamera = uiCamera;
    s->style = eng::ui::UIStretch::Style::Both;
    s->runOnlyOnce = runOnlyOnce;
    if (scale) {
        s->relativeSize = GetRelativeSize();
        s->container = nullptr;
    } else {
        s->relativeSize = relativeSize;
        s->container = container;
    }
}

eng::Vector2 ScreenStretcher::GetRelativeSize() {
    const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
    const float ow = static_cast<float>(origScreenWidth), oh = static_cast<float>(origScreenHeight);
    const float rw = W / ow, rh = H / oh;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto byWidth = [&] { return eng::Vector2{w / ow, rw * h / H}; };
    auto byHeight = [&] { return eng::Vector2{rh * w / W, h / oh}; };
    switch (scaleType) {
        case ScaleType::Width: return byWidth();
        case ScaleType::Height: return byHeight();
        // The smaller ratio keeps the widget's shape and fits both axes; equal ratios take Height.
        // A 400 x 240 widget on a 1600 x 720 screen has rw 2 and rh 1.5, so Height gives {600 /
        // 1600, 240 / 480} = {0.375, 0.5}, which is 600 x 360 pixels.
        case ScaleType::Min:
            if (rw < rh) {
                scaleType = ScaleType::Width;
                return byWidth();
            }
            scaleType = ScaleType::Height;
            return byHeight();
        default: return {w / ow, h / oh};
    }
}
