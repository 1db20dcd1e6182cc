#pragma once
// A bone of the ragdoll twin that has a collider (added by CarController2). Its
// contacts are sorted by what was hit: an elastic ball under it bounces the runner,
// the edge of a high step is grabbed while the runner drops toward it, the pieces
// the runner stands on, contacts from above and ground under the calves are
// ignored, a few obstacle kinds push the body once per knock-down, and any other
// contact counts toward the twin's `collision`, which knocks the runner down. The
// twin's own bones touching one another are not contacts with the world and count
// for nothing.
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class CarController2;

class BodyTrigger2 : public eng::Component {
    ENG_OBJECT(BodyTrigger2, eng::Component)

    eng::Ref<CarController2> car;
    int collision = 0;                        // contacts of this bone still open
    bool c = false;                           // this bone counts in car.collision
    std::vector<eng::Ref<eng::Transform>> t;  // what this bone touches
    eng::Ref<eng::Transform> target;          // the body its character joint holds to
    float distance = 0;                       // from target at the first frame

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;
};
