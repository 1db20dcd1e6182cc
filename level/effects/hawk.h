#pragma once
// A scenery bird: on its eleventh frame (with the values on creation) it starts its
// flight clip, looping at `speed`, and switches itself off.
#include <memory>

#include "engine/Component.h"
#include "engine/animation/AnimationClip.h"

class hawk : public eng::Component {
    ENG_OBJECT(hawk, eng::Component)

    std::shared_ptr<eng::AnimationClip> flyAnimation;  // scene setting
    float speed = 0.3f;  // playback speed
    int count = 10;      // frames to wait
    int t = 0;           // frames seen

    void Update() override;
};
