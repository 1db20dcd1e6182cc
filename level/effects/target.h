#pragma once
// Looks at a point of interest from 3 units toward +z of it: the point is taken at
// the first frame, and every frame the object turns to face it and stands there.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class target : public eng::Component {
    ENG_OBJECT(target, eng::Component)

    eng::Ref<eng::GameObject> tt;  // the point of interest (scene setting)
    eng::Vector3 p{0};             // its position at the first frame

    void Start() override;
    void Update() override;

private:
    void Place();
};
