/*
 * Static entry points that forward each call to the physics module. The module is looked up on
 * every call, and without one queries return a fallback and setters do nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsModule.h"

namespace eng {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    PhysicsModule* m = PhysicsModule::CurrentOrWarn();
    // A null hit asks just for yes or no. The cast keeps the mask's bits: -1 becomes 0xffffffff,
    // all 32 layers, and -257 becomes 0xfffffeff, all but layer 8.
    return m && m->Raycast(origin, direction, nullptr, maxDistance, static_cast<uint32_t>(layerMask));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    PhysicsModule* m = PhysicsModule::CurrentOrWarn();
    return m && m->Raycast(origin, direction, &hit, maxDistance, static_cast<uint32_t>(layerMask));
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
    PhysicsModule* m = PhysicsModule::CurrentOrWarn();
    return m ? m->RaycastAll(origin, direction, maxDistance, static_cast<uint32_t>(layerMask)) : std::vector<RaycastHit>{};
}

Vector3 Physics::gravity() {
    PhysicsModule* m = PhysicsModule::CurrentOrWarn();
    // Without a module this is the gravity of default-made settings, not zero.
    return m ? m->gravity() : PhysicsSettings{}.gravity;
}

void Physics::setGravity(const Vector3& g) {
    if (PhysicsModule* m = PhysicsModule::CurrentOrWarn()) m->setGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The matrix stores what collides, the opposite of ignore, hence the negation here and in the
    // getter.
    if (PhysicsModule* m = PhysicsModule::CurrentOrWarn()) m->setLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsModule* m = PhysicsModule::CurrentOrWarn();
    return m ? !m->collisionMatrix().collides(layer1, layer2) : false;
}

void Physics::SyncTransforms() {
    if (PhysicsModule* m = PhysicsModule::CurrentOrWarn()) m->SyncTransforms();
}

}  // namespace eng
