/*
 * Plays the fade and drift each time the component is enabled. OnEnable stores the start time and
 * the anchor's offset, Update works from those two, and end puts the offset back so the next run
 * starts from the same place.
 */
#include "ui/widgets/dispear.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

ENG_REGISTER(dispear) {
    ENG_FIELD(time);
    ENG_FIELD(speed);
}

void dispear::Awake() {
    l = gameObject()->GetComponent<eng::ui::UILabel>();
    a = gameObject()->GetComponent<eng::ui::UIAnchor>();
    // The offset changes every frame, so the anchor must keep applying it.
    if (eng::ui::UIAnchor* an = a.get()) an->runOnlyOnce = false;
}

void dispear::OnEnable() {
    if (eng::ui::UILabel* label = l.get()) label->setAlpha(1);
    tt = eng::Time::realtimeSinceStartup();
    if (eng::ui::UIAnchor* an = a.get()) p = an->relativeOffset;
}

void dispear::Update() {
    float e = eng::Time::realtimeSinceStartup() - tt;
    eng::ui::UILabel* label = l.get();
    eng::ui::UIAnchor* an = a.get();
    // With time 1 and speed (0, 1), 0.25 seconds in gives alpha 0.75 and offset p + (0, 0.25). A
    // time of 0 goes straight to end, so it is never divided by.
    if (e < time) {
        if (label) label->setAlpha((time - e) / time);
        if (an) an->relativeOffset = p + speed * e;
    } else {
        end();
    }
}

void dispear::end() {
    if (eng::ui::UILabel* label = l.get()) label->setAlpha(0);
    if (eng::ui::UIAnchor* an = a.get()) an->relativeOffset = p;
    setEnabled(false);
}
