/*
 * Listens to a scroll view from Awake to OnDestroy and keeps its last value, so enabling can
 * restore the arrows that disabling hid.
 */
#include "ui/widgets/PageList.h"

#include "ui/widgets/PageArrows.h"

ENG_REGISTER(PageList) {
    ENG_FIELD(s);
    ENG_FIELD(up);
    ENG_FIELD(down);
    ENG_FIELD(value);
}

void PageList::Awake() {
    eng::ui::UIScrollView* view = s.get();
    if (!view) return;
    eng::Ref<PageList> self(this);
    // The callback holds a reference and checks it, so a late value finds no dead list.
    subscription_ = view->add_onValuseChange([self](float v) {
        if (PageList* p = self.get()) p->scroll(v);
    });
    // Remembered apart from s, so OnDestroy unsubscribes from this very view.
    subscribedTo_ = view;
}

void PageList::OnDestroy() {
    if (eng::ui::UIScrollView* view = subscribedTo_.get()) view->remove_onValuseChange(subscription_);
}

void PageList::scroll(float v) {
    value = v;
    PageArrows::Scroll(up.get(), down.get(), v);
}

void PageList::OnEnable() { PageArrows::Enable(up.get(), down.get(), value); }

void PageList::OnDisable() { PageArrows::Disable(up.get(), down.get()); }

eng::Routine PageList::DelayGoto(int) { co_yield eng::WaitSeconds{0.4f}; }
