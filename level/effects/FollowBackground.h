#pragma once
// Keeps the background with the runner along the run: at (runner x, 0, 0).
#include "engine/Component.h"
#include "engine/Transform.h"

class FollowBackground : public eng::Component {
    ENG_OBJECT(FollowBackground, eng::Component)

    eng::Ref<eng::Transform> tt;  // the runner, set by the level build

    void Update() override;
};
