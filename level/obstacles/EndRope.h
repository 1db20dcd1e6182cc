#pragma once
// The rope's last link: the first trigger contact by a body part of the keyboard
// test rig or of the runner's ragdoll twin hangs the rig or the runner on the rope
// (its controller gets rope = this link and withRope). The rope catches once, and
// never within 1 s after a let-go; the runner frees it again when it respawns.
#include "engine/Component.h"

namespace eng {
class Collider;
}

class EndRope : public eng::Component {
    ENG_OBJECT(EndRope, eng::Component)

    bool justrope = false;  // the rig has just let go
    float time = 0;         // when it let go
    bool go = false;        // the rope has caught the rig

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
