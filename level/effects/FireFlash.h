#pragma once
// A firework rocket that flies while the runner stands at the finish: it climbs at
// 10 units per second for 0.5 to 1.5 s, hides and bursts, and once the burst is over
// relaunches from the same point in a new dark colour. On the low tier it is removed
// at creation.
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;
namespace eng {
class MeshRenderer;
class ParticleSystem;
}  // namespace eng

class FireFlash : public eng::Component {
    ENG_OBJECT(FireFlash, eng::Component)

    static constexpr float kClimbSpeed = 10;  // units per second

    eng::Ref<GameController> game;
    float yy = 3;     // seconds of this climb
    // 0 climbing, 1 bursting. The name `type` is taken by the engine object's type().
    int type_ = 0;
    float time = 0;   // seconds into this climb
    eng::Vector3 tt{0};  // the launch point
    eng::Ref<eng::MeshRenderer> m;
    float r = 0, b = 0, g = 0;  // the next burst's colour

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void FindGame();
    eng::ParticleSystem* burst() const;
};
