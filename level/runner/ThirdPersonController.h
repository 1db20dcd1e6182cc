#pragma once
// The runner. This holds what the level controller reads and calls: the fields it
// sets (speeds, jump, gravity, invincibility, trail, win), the start of play, the
// level start, the respawn at the checkpoint, and the water line with the fall
// death that costs a life. Movement, jumping, grounding, bounces and knock-downs
// belong to the runner's own task and fill in the rest of this class.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class AudioManager;
class CarController2;
class GameController;

namespace eng {
class TrailRenderer;
}

class ThirdPersonController : public eng::Component {
    ENG_OBJECT(ThirdPersonController, eng::Component)

    // Heights of the water line and of the fall that is a death, and the seconds
    // below the water line before that fall counts.
    static constexpr float kWaterLine = -4;
    static constexpr float kDeathLine = -6;
    static constexpr float kDeathDelay = 1;
    // Ground is layer 16.
    static constexpr int kGroundMask = 0x10000;

    bool win = false;
    eng::Ref<AudioManager> audio;
    eng::Ref<eng::Transform> checkpoint;
    eng::Ref<GameController> gamecontroller;
    bool whosyourdaddy = false;  // invincible
    float runSpeed = 4;
    float jumpHeight = 2;
    float gravity = 20;
    float moveSpeed = 0;
    bool isControllable = true;
    bool isRestart = false;
    bool isDrop = false;
    bool isCrouching = false;
    eng::Ref<CarController2> leap;
    eng::Ref<eng::Transform> startPosition;
    bool start = false;
    eng::Ref<eng::TrailRenderer> trail;
    bool failed = false;
    float restart_time = 0;
    float crouch_time = 0;
    bool splash = false;  // below the water line
    float splash_time = 0;
    eng::Vector3 fow{0, -90, 0};  // the running facing, Euler angles

    void Awake() override;
    void Update() override;

    void gameStart();
    // Back to the level start, before the first touch.
    void restart();
    // Respawn 0.5 above the checkpoint (the start point before any was touched),
    // with every obstacle back to its snapshot.
    void Relive();
    void fail();
    void Splash();
    // Moves the runner (and its twin) by speed.
    void move(const eng::Vector3& speed);

private:
    GameController* game();
    void WaterLine();
    // Casts 10 units down from 1 above the runner on the ground; on a hit moves it
    // down to `above` over the ground.
    void SnapToGround(float above);
};
