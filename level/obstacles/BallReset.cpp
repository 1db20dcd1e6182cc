/*
 * After the base restore, turns gravity off for the captured bodies and stops them.
 */
#include "level/obstacles/BallReset.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"

ENG_REGISTER(BallReset) {}

void BallReset::doit() {
    Reset::doit();
    for (size_t i = 0; i < tt.size(); ++i) {
        eng::Transform* t = tt[i].get();
        if (!t) continue;  // destroyed since the capture
        if (auto* body = t->gameObject()->GetComponent<eng::Rigidbody>()) {
            body->setUseGravity(false);
            // Turning gravity off alone would leave a falling ball moving at the speed it had.
            body->setVelocity({0, 0, 0});
        }
    }
}
