/*
 * Derives a virtual screen height from the scaling settings and scales the root object so that
 * this height spans two world units. The scale is set on waking and enabling and checked again on
 * each update, so it follows screen changes. Enabled roots are kept in a shared list that All
 * reads.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIRoot) {
    ENG_FIELD(scalingStyle);
    ENG_FIELD(manualWidth);
    ENG_FIELD(manualHeight);
    ENG_FIELD(fitWidth);
    ENG_FIELD(fitHeight);
    ENG_FIELD(minimumHeight);
    ENG_FIELD(maximumHeight);
}

namespace {
std::vector<Ref<UIRoot>>& roots() {
    static std::vector<Ref<UIRoot>> list;
    return list;
}
}  // namespace

Delegate<>& UIRoot::onScreenResize() {
    static Delegate<> d;
    return d;
}

int UIRoot::activeHeight() const {
    const float W = float(Screen::width()), H = float(Screen::height());
    // The upper bound is raised to the lower one if needed, because clamp requires ordered bounds.
    if (scalingStyle == Scaling::Flexible) return std::clamp(int(H), minimumHeight, std::max(minimumHeight, maximumHeight));
    const int mw = std::max(manualWidth, 1), mh = std::max(manualHeight, 1);
    const float screenAspect = W / H, refAspect = float(mw) / float(mh);
    // With a 1280 x 720 reference, a 1024 x 768 screen is narrower (1.33 against 1.78), so the
    // height becomes 1280 / 1.33 = 960 and the full width still fits.
    if (fitWidth && fitHeight) return screenAspect < refAspect ? int(std::lround(mw / screenAspect)) : mh;
    if (fitWidth) return int(std::lround(mw / screenAspect));
    return mh;
}

float UIRoot::pixelSizeAdjustment() const { return float(activeHeight()) / float(Screen::height()); }

void UIRoot::UpdateScale() {
    const float s = 2.0f / float(std::max(activeHeight(), 1));
    // The scale is written only when it differs, which spares the transform a write on each
    // update.
    if (transform()->localScale() != Vector3{s, s, s}) transform()->setLocalScale({s, s, s});
}

void UIRoot::Awake() {
    if (Engine::HasCurrent()) UiSystem::Ensure();
    UpdateScale();
}

void UIRoot::OnEnable() {
    roots().emplace_back(this);
    UpdateScale();
}

void UIRoot::OnDisable() {
    // References whose root is gone are dropped in the same pass.
    std::erase_if(roots(), [this](const Ref<UIRoot>& r) { return !r || r.get() == this; });
}

std::vector<UIRoot*> UIRoot::All() {
    std::vector<UIRoot*> out;
    for (auto& r : roots())
        if (UIRoot* x = r.get(); x && x->isActiveAndEnabled()) out.push_back(x);
    return out;
}

}  // namespace eng::ui
