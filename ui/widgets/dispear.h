#pragma once
// A floating label that rises and fades out on real time, so it plays while the
// game is paused: over `time` seconds its alpha falls from 1 to 0 and its anchor's
// relative offset moves by `speed` per second; then it switches itself off.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"

class dispear : public eng::Component {
    ENG_OBJECT(dispear, eng::Component)

    eng::Ref<eng::ui::UILabel> l;
    float time = 1;  // seconds
    float tt = 0;    // real time at the start
    eng::Vector2 p{0, 0};
    eng::Vector2 speed{0, 1};  // relative-offset units per second
    eng::Ref<eng::ui::UIAnchor> a;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Stops at once.
    void end();
};
