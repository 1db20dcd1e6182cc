/*
 * Awake takes both ends from the tween, replacing the registered values; each press or release
 * writes them back in the needed direction and restarts it.
 */
#include "ui/tweens/ButtonTweenStretchRelative.h"

#include "framework/components/ComponentHelper.h"
#include "ui/tweens/TweenStretchRelative.h"

ENG_REGISTER(ButtonTweenStretchRelative) {
    ENG_FIELD(from);
    ENG_FIELD(to);
}

void ButtonTweenStretchRelative::Awake() {
    TweenStretchRelative* t = Qv::Components::ComponentHelper::Get<TweenStretchRelative>(gameObject());
    tween = t;
    from = t->from;
    to = t->to;
}

void ButtonTweenStretchRelative::OnPress(bool pressed) {
    TweenStretchRelative* t = tween.get();
    if (!enabled() || !t) return;
    // The saved pair never swaps, so repeated presses keep their direction.
    t->from = pressed ? from : to;
    t->to = pressed ? to : from;
    t->ResetToBeginning();
    t->setEnabled(true);
}
