#include "engine/ui/UIMath.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

void Bounds2::Encapsulate(Vector2 p) {
    if (!valid) {
        min = max = p;
        valid = true;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

Bounds2 WidgetBounds(const GameObject& root, const Transform* space) {
    Bounds2 b;
    root.VisitHierarchy(false, [&](GameObject& g) {
        for (UIWidget* w : g.GetComponents<UIWidget>()) {
            if (!w->enabled()) continue;
            for (const Vector3& c : w->worldCorners()) {
                Vector3 l = space ? space->InverseTransformPoint(c) : c;
                b.Encapsulate({l.x, l.y});
            }
        }
        return true;
    });
    return b;
}

Vector3 SpringDampen(Vector3& v, float strength, float dt) {
    dt = std::clamp(dt, 0.0f, 1.0f);
    // Per millisecond the velocity keeps (1 - strength/1000); the distance is the
    // integral of that decay, scaled so 60 frames a second move about v per frame.
    const float keep = 1 - strength * 0.001f;
    const int ms = int(std::lround(dt * 1000));
    const float total = std::pow(keep, float(ms));
    Vector3 covered = v * ((total - 1) / std::log(keep)) * 0.06f;
    v *= total;
    return covered;
}

}  // namespace eng::ui
