/*
 * Blends a widget's height as a float and stores it as a whole number.
 */
#include "engine/ui/TweenHeight.h"

#include <cmath>

#include "engine/ui/UIWidget.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::TweenHeight) {
    ENG_FIELD(from);
    ENG_FIELD(to);
}

int TweenHeight::value() const {
    auto* w = gameObject()->GetComponent<UIWidget>();
    return w ? w->height : 0;
}

void TweenHeight::setValue(int v) {
    // Heights below 2, including zero and negative ones, become 2.
    if (auto* w = gameObject()->GetComponent<UIWidget>()) w->height = std::max(v, 2);
}

// Rounds to the nearest whole number: from 100 to 103 at f = 0.5 gives 101.5, stored as 102.
void TweenHeight::OnUpdate(float f, bool) { setValue(int(std::lround(from * (1 - f) + to * f))); }

TweenHeight* TweenHeight::Begin(GameObject* go, float duration, int height) {
    auto* t = UITweener::Begin<TweenHeight>(go, duration);
    t->from = t->value();
    t->to = height;
    if (duration <= 0) {
        t->Sample(1, true);
        t->setEnabled(false);
    }
    return t;
}

}  // namespace eng::ui
