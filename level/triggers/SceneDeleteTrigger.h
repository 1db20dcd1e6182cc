#pragma once
// On a scenery piece template: a copy not made by a placeholder removes itself at
// its first frame, and every copy removes itself when no camera sees it any more.
#include "engine/Component.h"

class SceneDeleteTrigger : public eng::Component {
    ENG_OBJECT(SceneDeleteTrigger, eng::Component)

    bool first = false;  // made by a placeholder

    void Start() override;
    void OnBecameInvisible() override;
};
