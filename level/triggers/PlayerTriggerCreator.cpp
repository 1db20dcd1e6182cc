/*
 * Start ties each child body to this figure, Update holds the idle pose while dao is false, and
 * peng lets go. Setting dao stops Update from undoing the fall.
 */
#include "level/triggers/PlayerTriggerCreator.h"

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Rigidbody.h"
#include "level/triggers/PlayerTrigger.h"

ENG_REGISTER(PlayerTriggerCreator) {}

void PlayerTriggerCreator::Start() {
    rs.clear();
    for (eng::Rigidbody* body : gameObject()->GetComponentsInChildren<eng::Rigidbody>()) {
        rs.emplace_back(body);
        auto* part = body->gameObject()->GetComponent<PlayerTrigger>();
        // An existing trigger is reused, so a part never gets a second one here.
        if (!part) part = body->gameObject()->AddComponent<PlayerTrigger>();
        part->car = this;
        body->setUseGravity(false);
    }
    dao = false;
}

void PlayerTriggerCreator::Update() {
    if (dao) return;
    transform()->setEulerAngles({0, 0, 0});
    if (auto* anim = gameObject()->GetComponent<eng::Animation>(); anim && !anim->IsPlaying("idle")) anim->Play("idle");
    for (auto& body : rs)
        if (body) body->setUseGravity(false);
}

// Falling parts go on colliding and call this again, which only sets the same state once more.
void PlayerTriggerCreator::peng() {
    dao = true;
    if (auto* anim = gameObject()->GetComponent<eng::Animation>()) anim->Stop();
    for (auto& body : rs)
        if (body) body->setUseGravity(true);
}
