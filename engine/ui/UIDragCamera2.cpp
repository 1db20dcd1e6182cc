/*
 * Relays touch events to a UIDraggableCamera2, checking live() before each one.
 */
#include "engine/ui/UIDragCamera2.h"

#include "engine/GameObject.h"
#include "engine/ui/UIDraggableCamera2.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIDragCamera2) { ENG_FIELD(draggableCamera); }

// The search runs only here, so a camera added above later must be assigned by hand.
void UIDragCamera2::Awake() {
    if (!draggableCamera) draggableCamera = gameObject()->GetComponentInParent<UIDraggableCamera2>(true);
}

// The reference is tested last; callers dereference it only after this returns true.
bool UIDragCamera2::live() const { return enabled() && gameObject()->activeInHierarchy() && draggableCamera; }

void UIDragCamera2::OnPress(bool pressed) {
    if (live()) draggableCamera->Press(pressed);
}

void UIDragCamera2::OnDrag(Vector2 delta) {
    if (live()) draggableCamera->Drag(delta);
}

void UIDragCamera2::OnScroll(float delta) {
    if (live()) draggableCamera->Scroll(delta);
}

}  // namespace eng::ui
