#pragma once
// Marks an object that a follower camera follows.
#include "engine/Component.h"
#include "engine/Object.h"

class FollowerCamera;

class FollowerCameraTarget : public eng::Component {
    ENG_OBJECT(FollowerCameraTarget, eng::Component)

    eng::Ref<FollowerCamera> followerCamera;
};
