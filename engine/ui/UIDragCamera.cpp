/*
 * Relays touch events to a draggable camera, checking live() before each one.
 */
#include "engine/ui/UIDragCamera.h"

#include "engine/GameObject.h"
#include "engine/ui/UIDraggableCamera.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIDragCamera) { ENG_FIELD(draggableCamera); }

void UIDragCamera::Awake() {
    // A camera set beforehand wins over the search.
    if (!draggableCamera) draggableCamera = gameObject()->GetComponentInParent<UIDraggableCamera>(true);
}

// Tested per event, so disabling the relay or losing the camera stops forwarding at once.
bool UIDragCamera::live() const { return enabled() && gameObject()->activeInHierarchy() && draggableCamera; }

void UIDragCamera::OnPress(bool pressed) {
    if (live()) draggableCamera->Press(pressed);
}

void UIDragCamera::OnDrag(Vector2 delta) {
    if (live()) draggableCamera->Drag(delta);
}

void UIDragCamera::OnScroll(float delta) {
    if (live()) draggableCamera->Scroll(delta);
}

}  // namespace eng::ui
