/*
 * The search goes up through the parents, so a contact with a limb counts too; a collider that is
 * not alive or has no object gives false.
 */
#include "level/triggers/RunnerContact.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "level/runner/CarController2.h"
#include "level/runner/ThirdPersonController.h"

bool RunnerContact::IsRunner(const eng::Collider* other) {
    if (!eng::IsAlive(other) || !other->gameObject()) return false;
    const eng::GameObject* g = other->gameObject();
    return g->GetComponentInParent<ThirdPersonController>(true) || g->GetComponentInParent<CarController2>(true);
}
