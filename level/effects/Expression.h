#pragma once
// An emoticon over the knocked-down runner: it pops up 1.2 units over the runner and
// half a unit toward +z, grows while it rises at 4 units per second for `a` seconds,
// then drifts at 1.6 units per second, faces the camera's pitch, fades out from `b`
// to `c` seconds and is destroyed. The level controller counts the live ones in
// `e_num` (at most four) and each emoticon keeps that count itself.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

class GameController;

class Expression : public eng::Component {
    ENG_OBJECT(Expression, eng::Component)

    eng::Ref<GameController> game;
    float time = 0;          // seconds since enabled
    eng::Vector3 speed{0};   // drift velocity, length 4
    eng::Material* m = nullptr;
    eng::Vector3 tt{0};      // the anchor; kept when already set
    eng::Vector3 pp{0};      // drifted from the anchor
    float a = 0.5f;          // seconds of growing
    float b = 1;             // the fade starts, seconds
    float c = 1.5f;          // the end, seconds

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Counted in the controller's e_num. Given back when the effect ends or is
    // switched off, so a disabled or re-enabled emoticon never leaves the count high.
    void Uncount();
    bool counted_ = false;
};
