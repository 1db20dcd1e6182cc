/*
 * Works out each frame's step toward the target and gives it to the scroll view, or without one
 * moves the transform and clip offset itself.
 */
#include "engine/ui/SpringPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/RealTime.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::SpringPanel) {
    ENG_FIELD(target);
    ENG_FIELD(strength);
}

SpringPanel* SpringPanel::Begin(GameObject* go, const Vector3& pos, float strength) {
    auto* s = go->GetComponent<SpringPanel>();
    if (!s) s = go->AddComponent<SpringPanel>();
    s->target = pos;
    s->strength = strength;
    s->setEnabled(true);
    return s;
}

void SpringPanel::Update() {
    Vector3 before = transform()->localPosition();
    Vector3 after = before + (target - before) * SpringLerp(strength, RealTime::deltaTime());
    bool done = glm::length(target - after) < 0.01f;
    if (done) after = target;
    Vector3 rel = after - before;
    if (auto* sv = gameObject()->GetComponent<UIScrollView>()) {
        sv->MoveRelative(rel);
    } else {
        transform()->setLocalPosition(after);
        // The offset moves against the panel: a step of +5 lowers it by 5, so the clip region
        // stays put.
        if (auto* p = gameObject()->GetComponent<UIPanel>()) p->setClipOffset(p->clipOffset() - Vector2{rel.x, rel.y});
    }
    if (done) {
        // Switched off before the event, so a handler that calls Begin again keeps its restart.
        setEnabled(false);
        onFinished();
    }
}

}  // namespace eng::ui
