/*
 * Blends a widget's width as a float and stores it as a whole number.
 */
#include "engine/ui/TweenWidth.h"

#include <cmath>

#include "engine/ui/UIWidget.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::TweenWidth) {
    ENG_FIELD(from);
    ENG_FIELD(to);
}

int TweenWidth::value() const {
    auto* w = gameObject()->GetComponent<UIWidget>();
    return w ? w->width : 0;
}

void TweenWidth::setValue(int v) {
    // Widths below 2, including zero and negative ones, become 2.
    if (auto* w = gameObject()->GetComponent<UIWidget>()) w->width = std::max(v, 2);
}

// Rounds to the nearest whole number: from 10 to 15 at f = 0.5 gives 12.5, stored as 13.
void TweenWidth::OnUpdate(float f, bool) { setValue(int(std::lround(from * (1 - f) + to * f))); }

TweenWidth* TweenWidth::Begin(GameObject* go, float duration, int width) {
    auto* t = UITweener::Begin<TweenWidth>(go, duration);
    t->from = t->value();
    t->to = width;
    if (duration <= 0) {
        t->Sample(1, true);
        t->setEnabled(false);
    }
    return t;
}

}  // namespace eng::ui
