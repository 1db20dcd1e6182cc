/*
 * Relays touch events to a scroll view, which view() finds and remembers.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIDragScrollView) { ENG_FIELD(scrollView); }

UIScrollView* UIDragScrollView::view() {
    // While none is found, each event searches again, so a view added later is picked up.
    if (!scrollView) scrollView = gameObject()->GetComponentInParent<UIScrollView>(true);
    return scrollView.get();
}

void UIDragScrollView::Start() { view(); }

void UIDragScrollView::OnPress(bool pressed) {
    if (UIScrollView* v = view()) v->Press(pressed);
}

// The delta is dropped, as the view's Drag takes no argument.
void UIDragScrollView::OnDrag(Vector2) {
    if (UIScrollView* v = view()) v->Drag();
}

void UIDragScrollView::OnScroll(float delta) {
    if (UIScrollView* v = view()) v->Scroll(delta);
}

}  // namespace eng::ui
