/*
 * Each time it is enabled it sets its anchors to fixed vertical offsets, turns them on and
 * disables itself.
 */
#include "ui/hud/ExitPage.h"

ENG_REGISTER(ExitPage) {
    ENG_FIELD(tt);
    ENG_FIELD(t);
}

void ExitPage::OnEnable() {
    guan = true;
    setEnabled(false);
    if (auto* a = t.get()) {
        a->setEnabled(true);
        a->relativeOffset.y = 0.2f;
    }
    for (auto& r : tt)
        if (auto* a = r.get()) {
            a->relativeOffset.y = 0.5f;
            a->setEnabled(true);
        }
}
