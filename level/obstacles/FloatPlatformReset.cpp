/*
 * After the base restore, makes the captured bodies kinematic again, which undoes the release by
 * FloatPlatform::gogogo.
 */
#include "level/obstacles/FloatPlatformReset.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"

ENG_REGISTER(FloatPlatformReset) {}

void FloatPlatformReset::doit() {
    Reset::doit();
    for (size_t i = 0; i < tt.size(); ++i) {
        eng::Transform* t = tt[i].get();
        if (!t) continue;  // destroyed since the capture
        if (auto* body = t->gameObject()->GetComponent<eng::Rigidbody>()) body->setIsKinematic(true);
    }
}
