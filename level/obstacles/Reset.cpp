/*
 * Records the poses of an object tree in parallel arrays, one index per object, and writes them
 * back on demand.
 */
#include "level/obstacles/Reset.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody.h"

ENG_REGISTER(Reset) {}

void Reset::Start() {
    Capture();
}

void Reset::Capture() {
    // Emptying the arrays first lets a repeated capture replace the old one instead of adding to
    // it.
    tt.clear();
    position.clear();
    eulerAngles.clear();
    num = 0;
    find(transform());
}

void Reset::find(eng::Transform* a) {
    tt.emplace_back(a);
    position.push_back(a->position());
    eulerAngles.push_back(a->eulerAngles());
    ++num;
    // Walks a copy of the child list.
    for (eng::Transform* child : std::vector<eng::Transform*>(a->children())) find(child);
}

void Reset::doit() {
    for (size_t i = 0; i < static_cast<size_t>(num) && i < tt.size(); ++i) {
        eng::Transform* t = tt[i].get();
        if (!t) continue;
        // These are world poses, so a parent must be placed before its children; moving it
        // afterwards would carry them off their restored places.
        t->setPosition(position[i]);
        t->setEulerAngles(eulerAngles[i]);
        if (auto* body = t->gameObject()->GetComponent<eng::Rigidbody>(); body && !body->isKinematic()) {
            body->setVelocity({0, 0, 0});
            body->setAngularVelocity({0, 0, 0});
        }
    }
}

void Reset::MissingObstacle(const std::string& kind) const {
    eng::Log::error("obstacles",
                    transform()->Path() + " / " + type().name + ": no " + kind + " on its object or below");
}
