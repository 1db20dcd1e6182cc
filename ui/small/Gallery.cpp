/*
 * Gathers the drag items below the view once, at Start, and snaps to the nearest of them after
 * each drag; items added later are not considered. Snap measures in world space, restricts the
 * offset in the view's local space and applies it in the parent's space.
 */
#include "ui/small/Gallery.h"

#include <limits>

#include "engine/GameObject.h"

ENG_REGISTER(Gallery) {
    ENG_FIELD(items);
}

void Gallery::Start() {
    UIScrollView::Start();
    eng::Ref<Gallery> self(this);
    onDragFinished.Set([self] {
        if (Gallery* g = self.get()) g->Snap();
    });
    items.clear();
    for (auto* d : gameObject()->GetComponentsInChildren<eng::ui::UIDragScrollView>(true)) items.push_back(d);
}

void Gallery::Snap() {
    // The item nearest the last drag position, in world space.
    const eng::Vector3 last = lastDragPosition();
    bool found = false;
    float best = std::numeric_limits<float>::max();
    eng::Vector3 nearest{0, 0, 0};
    for (const auto& ref : items) {
        eng::ui::UIDragScrollView* d = ref.get();
        if (!d) continue;
        const eng::Vector3 pos = d->transform()->position();
        const float dist = glm::length(pos - last);
        if (dist < best) best = dist, nearest = pos, found = true;
    }
    if (!found) return;
    eng::Vector3 offset = nearest - last;
    setLastDragPosition(nearest);
    if (offset.x != 0 || offset.y != 0) {
        eng::Transform* self = transform();
        offset = self->TransformDirection(RestrictToMovement(self->InverseTransformDirection(offset)));
    }
    // Momentum is kept in the parent's space, as a drag keeps it.
    eng::Transform* parent = transform()->parent();
    // Subtracting the converted origin cancels the parent's position, so the offset is converted
    // as a displacement and not as a point.
    const eng::Vector3 relative =
        parent ? parent->InverseTransformPoint(offset) - parent->InverseTransformPoint({0, 0, 0}) : offset;
    const eng::Vector3 m = currentMomentum();
    // Mixing by 0.67 adds 67 percent of the scaled offset: with momentumAmount at 100, an offset
    // of 10 adds 6.7 to the momentum.
    setMomentum(glm::mix(m, m + relative * (momentumAmount * 0.01f), 0.67f));
    MoveRelative(relative);
}
