#include "level/runner/ThirdPersonController.h"

#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "level/GameController.h"
#include "level/IPlayingButtonListenner.h"
#include "level/audio/AudioManager.h"
#include "level/runner/CarController2.h"

ENG_REGISTER(ThirdPersonController) {
    ENG_FIELD(checkpoint);
    ENG_FIELD(runSpeed);
    ENG_FIELD(jumpHeight);
    ENG_FIELD(gravity);
    ENG_FIELD(leap);
    ENG_FIELD(startPosition);
    ENG_FIELD(fow);
}

GameController* ThirdPersonController::game() {
    if (!gamecontroller) gamecontroller = GameController::instance;
    return gamecontroller.get();
}

void ThirdPersonController::Awake() {
    gamecontroller = GameController::instance;
    GameController* g = game();
    if (!g || !g->low) {
        trail = gameObject()->GetComponentInChildren<eng::TrailRenderer>(true);
        if (trail) trail->gameObject()->SetActive(false);
    }
    start = false;
    win = false;
    isRestart = false;
    isCrouching = false;
    isDrop = false;
    isControllable = true;
}

void ThirdPersonController::Update() {
    GameController* g = game();
    if (!g) return;
    WaterLine();
    if (g->isReplay) return;
    if (!start) {
        if (startPosition) transform()->setPosition(startPosition->position());
        transform()->setEulerAngles({0, 0, 0});
        SnapToGround(0.1f);
        return;
    }
    if (failed || win) return;
    if (g->life < 1) return;
    // The fall below the level: a death once the runner has been under the water
    // line for more than a second, once per death (player_die stays set until the
    // controller clears it).
    if (transform()->position().y < kDeathLine && startPosition) {
        if (splash_time > kDeathDelay && !g->player_die) g->playerDie();
        return;
    }
}

void ThirdPersonController::WaterLine() {
    GameController* g = game();
    const eng::Vector3 p = transform()->position();
    if (p.y < kWaterLine && !g->isReplay) {
        if (!splash) {
            splash = true;
            if (IPlayingButtonListenner* hud = g->hud()) hud->si();
            if (p.z <= -7.5f) {
                if (AudioManager* a = AudioManager::Instance()) a->Impact();
            } else {
                Splash();
                if (AudioManager* a = AudioManager::Instance()) a->Splash();
            }
            splash_time = eng::Time::deltaTime();
        } else {
            splash_time += eng::Time::deltaTime();
        }
    } else {
        splash = false;
    }
}

void ThirdPersonController::Splash() {
    GameController* g = game();
    if (!g || g->low) return;
    if (eng::GameObject* s = g->InitResources("Effects/Splash")) {
        const eng::Vector3 p = transform()->position();
        s->transform()->setPosition({p.x, -3.5f, p.z});
    }
}

void ThirdPersonController::gameStart() {
    whosyourdaddy = false;
    audio = AudioManager::Instance();
    failed = false;
    start = true;
    transform()->setEulerAngles(fow);
}

void ThirdPersonController::restart() {
    failed = false;
    whosyourdaddy = false;
    moveSpeed = 0;
    isDrop = false;
    start = false;
    win = false;
    isRestart = false;
    isCrouching = false;
    isControllable = true;
    restart_time = 0;
    splash = false;
    splash_time = 0;
    if (startPosition) transform()->setPosition(startPosition->position());
    transform()->setEulerAngles(fow);
}

void ThirdPersonController::Relive() {
    whosyourdaddy = false;
    restart_time = 0;
    crouch_time = 0;
    eng::Transform* at = checkpoint ? checkpoint.get() : startPosition.get();
    if (at) transform()->setPosition(at->position() + eng::Vector3{0, 0.5f, 0});
    isDrop = false;
    isControllable = true;
    moveSpeed = 0;
    isRestart = false;
    if (GameController* g = game()) g->Reset();
    transform()->setEulerAngles(fow);
    SnapToGround(0);
}

void ThirdPersonController::fail() {
    failed = true;
    if (startPosition) transform()->setPosition(startPosition->position());
}

void ThirdPersonController::move(const eng::Vector3& speed) {
    if (speed == eng::Vector3{0}) return;
    if (leap) leap->transform()->setPosition(leap->transform()->position() + speed);
    transform()->setPosition(transform()->position() + speed);
}

void ThirdPersonController::SnapToGround(float above) {
    const eng::Vector3 p = transform()->position();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(p + eng::Vector3{0, 1, 0}, {0, -1, 0}, hit, 10, kGroundMask))
        move({0, -(p.y - hit.point.y - above), 0});
}
