/*
 * Sets the vertical travel of the movedimian on the same object once, in Awake; without one it
 * logs an error and moves nothing.
 */
#include "level/obstacles/Lift.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "level/LevelFrameOrder.h"
#include "level/obstacles/movedimian.h"

ENG_REGISTER(Lift) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms});
    ENG_FIELD(f);
    ENG_FIELD(m);
}

void Lift::Awake() {
    m = gameObject()->GetComponent<movedimian>();
    if (!m) {
        eng::Log::error("obstacles", transform()->Path() + " / Lift: no movedimian on its object");
        return;
    }
    if (f) {
        // The travel and the lowered start cancel out: a platform placed at y = 5 starts at 3 and
        // rises 2, back to 5.
        m->end_y = 2;
        transform()->setPosition(transform()->position() + eng::Vector3{0, -2, 0});
    } else {
        m->end_y = -2;
    }
}
