#include "ui/small/Gallery.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/ui/UIPanel.h"

ENG_REGISTER(Gallery) { ENG_FIELD(items); }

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
    eng::ui::UIPanel* p = panel();
    if (!p) return;
    // The clip centre, in the view's parent space as MoveRelative takes offsets.
    const eng::Vector4 clip = p->finalClipRegion();
    eng::Transform* self = transform();
    eng::Transform* parent = self->parent();
    auto toParent = [&](const eng::Vector3& world) { return parent ? parent->InverseTransformPoint(world) : world; };
    const eng::Vector3 centre = toParent(self->TransformPoint({clip.x, clip.y, 0}));
    float best = std::numeric_limits<float>::max();
    eng::Vector3 offset{0, 0, 0};
    for (const auto& ref : items) {
        eng::ui::UIDragScrollView* d = ref.get();
        if (!d) continue;
        eng::Vector3 pos = toParent(d->transform()->position());
        float dist = glm::length(pos - centre);
        if (dist < best) best = dist, offset = centre - pos;
    }
    if (offset.x == 0 && offset.y == 0) return;
    if (movement == Movement::Horizontal) offset.y = 0;
    else if (movement == Movement::Vertical) offset.x = 0;
    else if (movement == Movement::Unrestricted) offset.z = 0;
    else offset = {offset.x * customMovement.x, offset.y * customMovement.y, 0};
    MoveRelative(offset);
}
