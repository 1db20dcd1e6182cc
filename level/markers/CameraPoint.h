#pragma once
// A camera marker: the follow camera frames the stretch that begins here with
// this point's `distance`. It registers with the camera-point manager at its
// first frame; the manager chains the points through `next` and `last`.
#include "engine/Component.h"
#include "engine/Math.h"

class CPManager;
class GameController;
class ThirdPersonController;

namespace eng {
class Camera;
}

class CameraPoint : public eng::Component {
    ENG_OBJECT(CameraPoint, eng::Component)

    eng::Ref<eng::Camera> c;
    eng::Ref<CameraPoint> next;
    eng::Ref<CameraPoint> last;
    eng::Ref<GameController> game;
    eng::Ref<ThirdPersonController> car;
    eng::Vector3 distance{0.4f, 3, 7};
    eng::Ref<CPManager> CP;

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
