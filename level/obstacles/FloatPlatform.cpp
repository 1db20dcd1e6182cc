/*
 * Awake hangs the piece by making its body kinematic. A collision with something off the ground
 * layer, outside a replay, then releases the enabled pieces under the same parent through gogogo.
 */
#include "level/obstacles/FloatPlatform.h"

#include "engine/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

namespace {
constexpr int kGroundLayer = 16;
}

ENG_REGISTER(FloatPlatform) {
    ENG_FIELD(tan);
    ENG_FIELD(game);
}

void FloatPlatform::Awake() {
    game = ControllerLink::Find(*this, true);
    if (ControllerLink::Low(game.get())) {
        eng::Destroy(this);
        // Returning here leaves the body as it is and keeps the piece out of the replay recorder.
        return;
    }
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->setIsKinematic(true);
    if (eng::Transform* parent = transform()->parent()) tan = parent->Find("tan");
    ControllerLink::Register(game.get(), *this);
}

void FloatPlatform::OnCollisionEnter(const eng::Collision& collision) {
    if (ControllerLink::Replaying(game.get())) return;
    eng::GameObject* other = collision.gameObject();
    if (other && other->layer() == kGroundLayer) return;
    eng::Transform* parent = transform()->parent();
    // A piece without a parent is searched from its own object, so it still falls when touched.
    eng::GameObject* group = parent ? parent->gameObject() : gameObject();
    for (FloatPlatform* piece : group->GetComponentsInChildren<FloatPlatform>())
        if (piece->isActiveAndEnabled()) piece->gogogo();
}

void FloatPlatform::gogogo() {
    // Further collisions of a falling piece may call this again; they set the same value.
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->setIsKinematic(false);
}

eng::Routine FloatPlatform::test() {
    co_yield eng::WaitSeconds{2};
    // `tan` is read after the wait, so a sibling destroyed in the meantime is skipped, as is one
    // that was not found in Awake.
    if (tan)
        if (auto* body = tan->gameObject()->GetComponent<eng::Rigidbody>()) body->setIsKinematic(false);
}
