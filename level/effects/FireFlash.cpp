/*
 * Loops a rocket through two states once the runner has won: it climbs until yy seconds have
 * passed, then bursts until the particle system stops. The relaunch puts back the launch point and
 * the mesh and draws a new climb time and colour. Before the win Update returns early, so the
 * clock stands still.
 */
#include "level/effects/FireFlash.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(FireFlash) {}

namespace {

float ClimbSeconds() { return eng::Random::global().range(0.5f, 1.5f); }

}  // namespace

void FireFlash::Awake() {
    m = gameObject()->GetComponent<eng::MeshRenderer>();
    FindGame();
}

// A rocket placed in the scene may wake before the controller's object does.
void FireFlash::Start() {
    if (!game) FindGame();
}

void FireFlash::FindGame() {
    if (eng::GameObject* o = eng::GameObject::Find("GameController")) game = o->GetComponent<GameController>();
    if (game && game->low) eng::Destroy(gameObject());
}

void FireFlash::OnEnable() {
    type_ = 0;
    time = 0;
    yy = ClimbSeconds();
}

eng::ParticleSystem* FireFlash::burst() const { return gameObject()->GetComponent<eng::ParticleSystem>(); }

void FireFlash::Update() {
    GameController* gc = game.get();
    if (!gc || !gc->playerController || !gc->playerController->win) return;
    eng::Transform* tr = transform();
    if (type_ == 0) {
        // The clock is zero until the climb's first step, so the launch point is recorded before
        // the rocket has moved.
        if (time == 0) tt = tr->position();
        if (time < yy) {
            const float dt = eng::Time::deltaTime();
            time += dt;
            tr->setPosition(tr->position() + eng::Vector3{0, kClimbSpeed * dt, 0});
        }
        // A separate test rather than an else, so the burst starts in the same frame in which the
        // climb ends.
        if (time >= yy) {
            type_ = 1;
            time = 0;
            if (m) m->setEnabled(false);
            if (eng::ParticleSystem* p = burst()) p->Play();
        }
        return;
    }
    eng::ParticleSystem* p = burst();
    // Without a particle system there is nothing to wait for, and the relaunch comes on the frame
    // after the climb.
    if (p && p->isPlaying()) return;
    tr->setPosition(tt);
    type_ = 0;
    if (m) m->setEnabled(true);
    yy = ClimbSeconds();
    eng::Random& rnd = eng::Random::global();
    r = rnd.range(0.0f, 0.5f);
    g = rnd.range(0.0f, 0.5f);
    b = rnd.range(0.0f, 0.5f);
    // Set after a burst has ended, so it colours the next one; the first burst keeps the particle
    // system's own colour.
    if (p) p->startColor = {r, g, b, 1};
}
