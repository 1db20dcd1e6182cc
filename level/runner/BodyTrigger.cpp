/*
 * Reports a hit on one bone to the runner above it. Awake finds the runner's object by name, and
 * OnTriggerEnter passes on hits only while the runner is controllable and not restarting.
 */
#include "level/runner/BodyTrigger.h"

#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(BodyTrigger) {
    ENG_FIELD(car);
    ENG_FIELD(daodi);
    ENG_FIELD(c);
}

void BodyTrigger::Awake() {
    // The search starts at the bone itself and takes the nearest match.
    for (eng::Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->name().find("car") != std::string::npos) {
            car = t->gameObject();
            break;
        }
    daodi = c = false;
    eng::Log::info("BodyTrigger", "asd");
}

void BodyTrigger::OnTriggerEnter(eng::Collider* other) {
    ThirdPersonController* r = car ? car->GetComponent<ThirdPersonController>() : nullptr;
    if (!r || !other || !r->isControllable || r->isRestart) return;
    // Compares the origins of the two transforms, not the contact point; equal heights count as a
    // hit.
    if (other->transform()->position().y >= transform()->position().y) r->trigger();
}
