/*
 * Runs one emoticon from a clock. OnEnable resets that clock, picks a direction and an anchor and
 * takes a place in e_num; Update then moves, turns and fades the object, and gives the place back
 * at the end. The controller and the material looked up in Awake are optional, and each use checks
 * for them.
 */
#include "level/effects/Expression.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "level/GameController.h"
#include "level/runner/SmoothFollow.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(Expression) {
    ENG_FIELD(a);
    ENG_FIELD(b);
    ENG_FIELD(c);
}

namespace {

constexpr eng::Vector3 kAboveRunner{0, 1.2f, 0.5f};
constexpr float kRise = 4;          // units per second while growing
constexpr float kDriftDivisor = 2.5f;  // afterwards 4 / 2.5 = 1.6 units per second
constexpr float kGrowth = 2;        // scale grows by this share per second

}  // namespace

void Expression::Awake() {
    if (eng::GameObject* g = eng::GameObject::Find("GameController")) game = g->GetComponent<GameController>();
    if (auto* r = gameObject()->GetComponent<eng::Renderer>()) m = r->material();
}

void Expression::OnEnable() {
    if (m) {
        eng::Color col = m->color();
        col.a = 1;
        m->setColor(col);
    }
    time = 0;
    const int g = eng::Random::global().range(0, 4);
    // The y part is derived from g so that the length is 4 whatever g is: g = 3 gives (3, √7 ≈
    // 2.65, 0).
    speed = {static_cast<float>(g), std::sqrt(16.0f - static_cast<float>(g * g)), 0};
    GameController* gc = game.get();
    // A zero anchor counts as unset. The runner's position is read once here, so the emoticon does
    // not follow later movement.
    if (tt == eng::Vector3{0} && gc && gc->playerController) tt = gc->playerController->transform()->position() + kAboveRunner;
    if (gc && !counted_) {
        gc->e_num += 1;
        counted_ = true;
    }
}

void Expression::OnDisable() { Uncount(); }

void Expression::Uncount() {
    // The flag makes a second call do nothing, so the end of the effect and the OnDisable after it
    // subtract one place between them.
    if (!counted_) return;
    counted_ = false;
    if (GameController* gc = game.get()) gc->e_num -= 1;
}

void Expression::Update() {
    const float dt = eng::Time::deltaTime();
    time += dt;
    eng::Transform* tr = transform();
    if (time < a) {
        // Growth compounds: a frame of 0.02 s multiplies the scale by 1.04, which comes to about
        // 2.7 times over half a second.
        tr->setLocalScale(tr->localScale() * (1 + kGrowth * dt));
        pp += speed * dt;
    } else {
        pp += speed * dt / kDriftDivisor;
    }
    tr->setPosition(tt + pp);
    GameController* gc = game.get();
    const float pitch = gc && gc->camera ? gc->camera->transform()->eulerAngles().x : 0;
    tr->setEulerAngles({-pitch, 0, 0});
    if (time > b && m) {
        eng::Color col = m->color();
        // With b = 1 and c = 1.5, the alpha at 1.25 s is 1 - 0.25 / 0.5 = 0.5. When c is not above
        // b there is no span to divide by, and the emoticon turns invisible at once.
        col.a = c > b ? std::max(0.0f, 1 - (time - b) / (c - b)) : 0;
        m->setColor(col);
    }
    if (time > c) {
        Uncount();
        eng::Destroy(gameObject());
    }
}
