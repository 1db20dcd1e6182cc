/*
 * Chains the segments of the endless course as the runner reaches them. A contact gives the
 * current segment to the controller, has the manager make the next one, and links both the
 * platforms and the points. The back links between points are what lead a later contact to the
 * segment it has to remove.
 */
#include "level/endless/EndlessPoint.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "level/Attribute.h"
#include "level/GameController.h"
#include "level/endless/EndlessManager.h"

ENG_REGISTER(EndlessPoint) {}

void EndlessPoint::Start() {
    eng::GameObject* g = eng::GameObject::Find("GameController");
    GameController* c = g ? g->GetComponent<GameController>() : nullptr;
    if (!c || !c->isEndless) {
        eng::Destroy(gameObject());
        return;
    }
    game = c;
    if (eng::GameObject* m = eng::GameObject::Find("EndlessManager")) manager = m->GetComponent<EndlessManager>();
}

eng::GameObject* EndlessPoint::segment() const {
    eng::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : gameObject();
}

void EndlessPoint::OnTriggerEnter(eng::Collider*) {
    if (count < kSettleFrames || !game || !manager) return;
    // With segments A, B and C in a row, a contact in C removes A: the point before C's is B's,
    // and the one before that is A's.
    if (EndlessPoint* previous = last.get()) {
        if (EndlessPoint* twoBack = previous->last.get()) eng::Destroy(twoBack->segment());
    }
    // The following segment exists already, so a further contact must not make a second one.
    if (next) return;
    if (auto* box = gameObject()->GetComponent<eng::BoxCollider>()) eng::Destroy(box);
    game->Init(segment()->transform());
    eng::GameObject* made = manager->next();
    if (!made) return;
    next = made->GetComponentInChildren<EndlessPoint>();
    auto* here = segment()->GetComponent<Attribute>();
    auto* there = made->GetComponent<Attribute>();
    // Joins the last platform of this segment to the first of the new one, so the platform chain
    // runs on across the border.
    if (here && here->end && there) here->end->next = there->start;
    if (next) next->last = this;
}
