/*
 * Prepares the runner's bones for hit detection when the component awakes. Each bone with a
 * collider gets a BodyTrigger and has its collider switched to a trigger, and from then on the
 * BodyTrigger handles what enters it.
 */
#include "level/runner/BodyController.h"

#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "level/runner/BodyTrigger.h"

ENG_REGISTER(BodyController) {
    ENG_FIELD(spine);
    ENG_FIELD(left_thigh);
    ENG_FIELD(right_thigh);
    ENG_FIELD(left_calf);
    ENG_FIELD(right_calf);
    ENG_FIELD(left_forearm);
    ENG_FIELD(right_forearm);
    ENG_FIELD(left_arm);
    ENG_FIELD(right_arm);
    ENG_FIELD(head);
}

void BodyController::Awake() {
    // Pairs each bone with its field name so that the log can say which one is wrong. The
    // references are read once, so they must be set before Awake.
    const struct {
        const char* name;
        eng::GameObject* bone;
    } bones[] = {{"spine", spine.get()},
                 {"left_thigh", left_thigh.get()},
                 {"right_thigh", right_thigh.get()},
                 {"left_calf", left_calf.get()},
                 {"right_calf", right_calf.get()},
                 {"left_forearm", left_forearm.get()},
                 {"right_forearm", right_forearm.get()},
                 {"left_arm", left_arm.get()},
                 {"right_arm", right_arm.get()},
                 {"head", head.get()}};
    for (const auto& b : bones) {
        eng::Collider* c = b.bone ? b.bone->GetComponent<eng::Collider>() : nullptr;
        if (!c) {
            // A bone the template left out, or one without a collider, cannot feel a hit.
            eng::Log::error("BodyController", "\"" + gameObject()->name() + "\": bone " + b.name +
                                                  (b.bone ? " has no collider" : " is not set"));
            // One faulty bone does not stop the others from being set up.
            continue;
        }
        // A BodyTrigger the template already carries is kept, so a bone does not report the same
        // hit twice.
        if (!b.bone->GetComponent<BodyTrigger>()) b.bone->AddComponent<BodyTrigger>();
        c->setIsTrigger(true);
    }
}
