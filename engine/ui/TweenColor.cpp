/*
 * Reads and writes the colour of the object's UIWidget; without one, reads give transparent black
 * and writes do nothing.
 */
#include "engine/ui/TweenColor.h"

#include "engine/ui/UIWidget.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::TweenColor) {
    ENG_FIELD(from);
    ENG_FIELD(to);
}

Color TweenColor::value() const {
    auto* w = gameObject()->GetComponent<UIWidget>();
    return w ? w->color : Color{0, 0, 0, 0};
}

void TweenColor::setValue(const Color& c) {
    if (auto* w = gameObject()->GetComponent<UIWidget>()) w->color = c;
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, const Color& color) {
    auto* t = UITweener::Begin<TweenColor>(go, duration);
    // Taken from the widget as it looks now, so an interrupted tween carries on without a jump.
    t->from = t->value();
    t->to = color;
    if (duration <= 0) {
        t->Sample(1, true);
        t->setEnabled(false);
    }
    return t;
}

}  // namespace eng::ui
