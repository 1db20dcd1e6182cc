/*
 * Sets up a movedimian2 once, at the first frame, from the ground found by a downward ray; the
 * movement itself is left to that component.
 */
#include "level/obstacles/PO_UpDown.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level/LevelFrameOrder.h"
#include "level/obstacles/ControllerLink.h"
#include "level/obstacles/movedimian2.h"

namespace {
constexpr int kGroundMask = 0x10000;
}

ENG_REGISTER(PO_UpDown) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms});
    ENG_FIELD(speed);
    ENG_FIELD(secInterval);
    ENG_METHOD(CheckData);
}

void PO_UpDown::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "speed", speed);
}

void PO_UpDown::Start() {
    auto* m = gameObject()->GetComponent<movedimian2>();
    auto* own = gameObject()->GetComponent<eng::Collider>();
    if (!m) return;
    // The ray starts at the collider's centre when there is one, as the pivot may lie elsewhere.
    const eng::Vector3 from = own ? own->bounds().center : transform()->position();
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(from, {0, -1, 0}, hit, 100, kGroundMask)) return;
    const eng::Bounds b = hit.collider->bounds();
    const eng::Vector3 p = transform()->position();
    m->start = p;
    // Ground bounds centred at y = 2 with a half-height of 1 give an end height of 3.5.
    m->end = {p.x, b.center.y + b.extents.y + 0.5f, p.z};
    m->wait_time = secInterval;
    // CheckData requires a positive speed, which keeps this division valid.
    m->time = 1 / speed;
    m->InitSpeed();
}
