#pragma once
// The follow camera. The level controller calls reset() after a respawn so that
// the camera jumps to the framing of the runner's camera point; the framing itself
// belongs to the camera's own task.
#include "engine/Component.h"

class SmoothFollow : public eng::Component {
    ENG_OBJECT(SmoothFollow, eng::Component)

    // Makes itself the level controller's camera.
    void Start() override;
    void reset() {}
};
