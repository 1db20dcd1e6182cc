#pragma once
// The follow camera, on the level's main camera. After every frame it stands
// beside the runner on the +z side of the lane and looks back at the runner's
// body, at the height and offset that the runner's camera point asks for, gliding
// over 20 frames between offsets. It holds still in the water, shows fixed views
// after a won or failed run (high tier) and leaves the camera to the replay.
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;
class ThirdPersonController;

class SmoothFollow : public eng::Component {
    ENG_OBJECT(SmoothFollow, eng::Component)

    eng::Ref<eng::Transform> target;
    eng::Vector3 distance{1, 3, 7};
    float currentHeight = 0, currentX = 0, currentZ = 0;
    float wantedHeight = 0, wantedX = 0, wantedZ = 0;
    eng::Ref<ThirdPersonController> car;
    int count = 0;
    eng::Vector3 revolve{0};
    eng::Vector3 targetDistance{0};
    eng::Ref<GameController> game;
    eng::Vector3 win{-1.2f, 1.2f, 2.92f};
    eng::Vector3 fail{0.5f, 1.25f, 3};
    eng::Vector3 winR{0, 180, 0};
    eng::Vector3 failR{0, 210, 0};

    // Makes itself the level controller's camera.
    void Start() override;
    void LateUpdate() override;
    // Jumps to the framing of the runner's camera point at once.
    void reset();

private:
    bool Bind();
};
