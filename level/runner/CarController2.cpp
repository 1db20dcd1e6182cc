/*
 * Drives the ragdoll after the runner has moved. Awake equips the bones with BodyTrigger2, whose
 * counted contacts arrive in `collision`, and LateUpdate acts on that count. On the high tier
 * gogogo either copies the runner's pose, starts a knock-down or passes the frame to Down, which
 * watches the tumble and returns control through the runner's isControllable and isRestart. `time`
 * stands still while the runner is down, so now - time is the length of the knock-down.
 */
#include "level/runner/CarController2.h"

#include "engine/ExecutionOrder.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "level/GameController.h"
#include "level/LevelFrameOrder.h"
#include "level/audio/AudioManager.h"
#include "level/runner/BodyTrigger2.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/constant/MyAchievement.h"

ENG_REGISTER(CarController2) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kRagdoll});
    ENG_FIELD(body);
    ENG_FIELD(collision);
    ENG_FIELD(time);
    ENG_FIELD(root);
    ENG_FIELD(xiong);
    ENG_FIELD(hand);
    ENG_FIELD(zhuang);
    ENG_FIELD(game);
    ENG_FIELD(pitfall);
    ENG_FIELD(hurt_effect);
    ENG_FIELD(landed_effect);
    ENG_FIELD(count);
    ENG_FIELD(landed);
    ENG_FIELD(car);
    ENG_FIELD(heavy);
    ENG_FIELD(audio);
}

// False without a game, so code reached only through high() may use `game` unchecked.
bool CarController2::high() const {
    return game && !game->low;
}

void CarController2::Awake() {
    achievement = &Corvel::Constant::MyAchievement::GetInstance();
    // Has to run before the joint is connected below, since it is what finds `body`.
    find(transform());
    game = GameController::instance;
    if (high() && body)
        if (auto* joint = gameObject()->GetComponent<eng::FixedJoint>())
            joint->setConnectedBody(body->GetComponent<eng::Rigidbody>());
    pitfall = {};
    landed = false;
    collision = 0;
    time = 0;
    zhuang = false;
    if (high()) {
        hurt_effect = game->InitResources("Effects/HurtEffect");
        landed_effect = game->InitResources("Effects/LandedEffect");
        if (hurt_effect) hurt_effect->SetActive(false);
        if (landed_effect) landed_effect->SetActive(false);
    }
    if (root) car = root->GetComponent<ThirdPersonController>();
}

void CarController2::Start() {
    audio = AudioManager::Instance();
}

void CarController2::find(eng::Transform* t) {
    // The three named bones are looked for only among objects with a collider.
    if (t->gameObject()->GetComponent<eng::Collider>()) {
        auto* trigger = t->gameObject()->GetComponent<BodyTrigger2>();
        if (!trigger) trigger = t->gameObject()->AddComponent<BodyTrigger2>();
        trigger->car = this;
        const std::string& name = t->gameObject()->name();
        if (name == "Bip001") body = t->gameObject();
        if (name == "Bip001 L Hand") hand = t;
        if (name == "Bip001 Spine1") xiong = t;
    }
    for (eng::Transform* child : std::vector<eng::Transform*>(t->children())) find(child);
}

// Parents first, as moving a parent carries its children. Rotations are world ones, unlike in
// CarController::copy.
void CarController2::copy(eng::Transform* a, eng::Transform* b) {
    if (!a || !b) return;
    a->setPosition(b->position());
    a->setRotation(b->rotation());
    const int n = std::min(a->childCount(), b->childCount());
    for (int i = 0; i < n; ++i) copy(a->GetChild(i), b->GetChild(i));
}

void CarController2::clean(eng::Transform* a) {
    if (auto* r = a->gameObject()->GetComponent<eng::Rigidbody>()) {
        r->setVelocity({0, 0, 0});
        r->setAngularVelocity({0, 0, 0});
    }
    for (eng::Transform* child : a->children()) clean(child);
}

void CarController2::clean2(eng::Transform* a) {
    if (auto* r = a->gameObject()->GetComponent<eng::Rigidbody>()) {
        r->setVelocity({0, r->velocity().y, 0});
        r->setAngularVelocity({0, 0, 0});
    }
    // Children go through clean, so only the top body keeps its fall.
    for (eng::Transform* child : a->children()) clean(child);
}

bool CarController2::isStatic(eng::Transform* a) {
    auto* r = a->gameObject()->GetComponent<eng::Rigidbody>();
    if (!r) return true;
    const eng::Vector3 v = r->velocity();
    // The limit is a squared speed: 0.4 gives 0.16 and is still, 0.5 gives 0.25 and is not. Only
    // a's own body is asked, so limbs may still be moving.
    return glm::dot(v, v) <= 0.2f;
}

bool CarController2::isStuck() const {
    if (!pitfall) return false;
    auto* c = pitfall->GetComponent<eng::Collider>();
    if (!c) return false;
    const eng::Bounds b = c->bounds();
    const float top = b.center.y + b.extents.y;
    bool below = false, above = false;
    for (BodyTrigger2* bone : gameObject()->GetComponentsInChildren<BodyTrigger2>()) {
        if (bone->transform()->position().y < top)
            below = true;
        else
            above = true;
    }
    // With the top at 0, bones at -0.3 and 0.4 mean stuck; with all of them below, the body has
    // fallen through.
    return below && above;
}

void CarController2::hurt(const eng::Vector3& point) {
    if (!high() || !hurt_effect) return;
    hurt_effect->transform()->setPosition(point);
    hurt_effect->SetActive(true);
}

void CarController2::move(const eng::Vector3& speed) {
    // `speed` is an offset applied whole per call, not scaled by frame time.
    transform()->setPosition(transform()->position() + speed);
}

void CarController2::LateUpdate() {
    if (high()) {
        gogogo();
        return;
    }
    if (collision != 0 && game) game->playerDie();
    if (root) {
        // The low tier keeps following even with a contact counted; there is no tumble.
        copy(transform(), root->transform());
        clean(transform());
    }
}

void CarController2::gogogo() {
    ThirdPersonController* r = car.get();
    if (!r) return;
    const float now = eng::Time::time();
    if (r->isControllable) time = now;
    const bool playing = r->_animation && r->_animation->isPlaying();
    // After Down returns control, isRestart keeps the twin in Down until one of the runner's clips
    // plays; only then does it follow again. A replay always takes this branch.
    if ((r->isControllable && (!r->isRestart || playing)) || game->isReplay) {
        count = 0;
        zhuang = false;
        landed = false;
        // With a contact counted, the copy and clean are skipped, so the push BodyTrigger2 gave
        // the pelvis survives into the tumble.
        if (collision == 0) {
            // Following: exactly the runner's pose, no motion of its own.
            pitfall = {};
            heavy = false;
            copy(transform(), r->transform());
            clean(transform());
            return;
        }
        r->trigger();
        if (audio) heavy ? audio->Scream() : audio->Hit();
        if (!game->isReplay && achievement) achievement->setDown_times(achievement->Down_times() + 1);
        return;
    }
    Down(*r, now);
}

void CarController2::Down(ThirdPersonController& r, float now) {
    if (!landed && xiong && eng::Physics::Raycast(xiong->position(), {0, -1, 0}, 0.3f, kGroundMask)) {
        landed = true;
        if (landed_effect) {
            landed_effect->transform()->setPosition(xiong->position());
            landed_effect->SetActive(true);
        }
        if (audio) audio->Fall();
    }
    if (collision != 0) {
        if (audio) heavy ? audio->Impact() : audio->Punch();
        // Shown on the first frame of contact and again each time `count` passes 1.5 s and wraps
        // to 0.
        if (count == 0) game->showExpression();
        count += eng::Time::deltaTime();
        if (count > 1.5f) count = 0;
    }
    if (collision != 0 || r.isControllable) {
        // Wedged in a trapdoor's opening: lifted a unit a frame until free.
        if (isStuck()) move({0, 1, 0});
    } else {
        // Following leaves the bodies with zero velocity, so the first 0.1 s do not count as lying
        // still. At rest after 0.05 s it waits, at rest after 0.3 s it is ready, and after 2 s it
        // is ready even while moving.
        const bool ready = (isStatic(transform()) && (r.isRestart || now - time > 0.1f)) || now - time > 2;
        if (ready) {
            const eng::Vector3 p = transform()->position();
            // The ground is looked for at the start position's z, so a body thrown sideways is
            // judged by the runner's lane. If there is none below the root, the pelvis's x is
            // tried; with neither, control stays away.
            const float z = r.startPosition ? r.startPosition->position().z : p.z;
            bool ground = eng::Physics::Raycast({p.x, p.y + 1, z}, {0, -1, 0}, 100, kGroundMask);
            if (!ground && body) {
                const float bx = body->transform()->position().x;
                ground = eng::Physics::Raycast({bx, p.y + 1, z}, {0, -1, 0}, 100, kGroundMask);
            }
            if (ground) {
                r.isControllable = true;
                r.isRestart = true;
                pitfall = {};
            }
        }
    }
    // With `time` at kNever the difference is hugely negative, so neither this limit nor the 2 s
    // one above is reached.
    if (now - time > 5) {
        if (game->playerController) game->playerController->Relive();
        return;
    }
    // Dropping the count lets each BodyTrigger2 clear its own contacts in its next Update.
    if (body && body->transform()->position().y < -12) collision = 0;
}
