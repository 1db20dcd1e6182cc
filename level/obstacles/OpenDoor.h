#pragma once
// A door on a timer: rests shut wait_time seconds, swings 90 degrees open about its
// local y axis (times s) in time / 2, stays open down_time, swings shut in time / 2
// and is set exactly shut (unrotated in world space). The ragdoll pushes a body hit
// by an object whose name contains "door" away along the contact normal.
#include "engine/Component.h"

class GameController;

class OpenDoor : public eng::Component {
    ENG_OBJECT(OpenDoor, eng::Component)

    float time = 1;       // opening plus closing, seconds
    float wait_time = 2;  // rest, shut, before each opening
    float wt = 0;         // seconds rested so far
    float down_time = 1;  // seconds open
    float t = 0;          // seconds into the current opening cycle
    int s = 1;            // direction factor, +1 or -1
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
};
