/*
 * Feeds the camera's values to the shared arrow rule and keeps the last one, from which enabling
 * restores the arrows that disabling hid.
 */
#include "ui/widgets/PageList2.h"

#include "ui/widgets/PageArrows.h"

ENG_REGISTER(PageList2) {
    ENG_FIELD(s);
    ENG_FIELD(up);
    ENG_FIELD(down);
    ENG_FIELD(value);
}

void PageList2::Start() {
    VexaDraggableCamera* cam = s.get();
    if (!cam) return;
    eng::Ref<PageList2> self(this);
    subscription_ = cam->add_onValuseChange([self](float v) {
        if (PageList2* p = self.get()) p->scroll(v);
    });
    // Destruction can come before the first frame or after a Start without a camera; the flag then
    // keeps OnDestroy from removing a subscription never made.
    subscribed_ = true;
}

void PageList2::OnDestroy() {
    // A camera already gone took its subscribers with it.
    if (VexaDraggableCamera* cam = s.get(); cam && subscribed_) cam->remove_onValuseChange(subscription_);
}

void PageList2::scroll(float v) {
    value = v;
    PageArrows::Scroll(up.get(), down.get(), v);
}

void PageList2::OnEnable() { PageArrows::Enable(up.get(), down.get(), value); }

void PageList2::OnDisable() { PageArrows::Disable(up.get(), down.get()); }

eng::Routine PageList2::DelayGoto(int) { co_yield eng::WaitSeconds{0.4f}; }
