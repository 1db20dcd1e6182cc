// The runner and what it rides or bounces on: its ragdoll twin (pose copies both
// ways, the twin put back on respawn), the carry of moving platforms, belts and
// sliding ground, and the bounce on elastic balls.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level/GameController.h"
#include "level/PlatForm.h"
#include "level/audio/AudioManager.h"
#include "level/obstacles/ConveyerBelt.h"
#include "level/obstacles/ElasticBall.h"
#include "level/obstacles/Slide.h"
#include "level/obstacles/movedimian.h"
#include "level/runner/CarController2.h"
#include "level/runner/FingerListenner.h"
#include "level/runner/ThirdPersonController.h"

// Keeps the runner in step with its twin and with the ground it stands on. Carry and
// JumpFromPlatform share platformSpeed: the first renews it on the ground, the second fixes it at
// take-off from a mover. FollowSlide shifts the position directly instead. OnControllerColliderHit
// turns a hard landing into a bounce and sets tan, count and target_transform, from which MoveStep
// plays the tilt.
void ThirdPersonController::copy(eng::Transform* a, eng::Transform* b) {
    CarController2::copy(a, b);
}

void ThirdPersonController::CopyTwin() {
    if (leap) copy(transform(), leap->transform());
}

// The same copy as CopyTwin with the two sides swapped. Afterwards the twin's pitfall, time and
// collision count are cleared, so nothing from the last crash carries over.
void ThirdPersonController::TwinOnRunner() {
    if (!leap) return;
    CarController2::copy(leap->transform(), transform());
    CarController2::clean(leap->transform());
    leap->pitfall = {};
    leap->time = CarController2::kNever;
    leap->collision = 0;
}

// Called while platform is still the piece being left. If that is no mover with wt of at least 2,
// platformSpeed keeps the value Carry gave it.
void ThirdPersonController::JumpFromPlatform() {
    if (!platform) return;
    if (auto* m = platform->GetComponent<movedimian>(); m && m->wt >= 2) platformSpeed = m->speed;
}

// On a mover a short ray replaces grounded. It starts 0.1 above the feet and is 0.4 long, so a
// platform that has sunk up to 0.3 below them still allows a jump.
bool ThirdPersonController::GroundBelowMover() {
    if (!platform || !platform->GetComponent<movedimian>()) return grounded;
    const eng::Vector3 p = transform()->position();
    return eng::Physics::Raycast(p + eng::Vector3{0, 0.1f, 0}, {0, -1, 0}, 0.4f, kGroundMask);
}

void ThirdPersonController::Carry() {
    if (!platform || !lastplatform) return;
    // Rebuilt from zero on each call, so stepping off a belt or mover ends its push. A belt goes
    // before a mover. While a jump rises, neither branch runs and the take-off speed stays.
    if (!jumping) {
        platformSpeed = eng::Vector3{0};
        if (auto* belt = platform->GetComponent<ConveyerBelt>())
            platformSpeed = belt->speed;
        else if (auto* m = lastplatform->gameObject()->GetComponent<movedimian>(); m && m->moving())
            platformSpeed = m->speed;
    } else if (verticalSpeed <= 0) {
        // Falling from a jump: the take-off carry ends unless it comes down on the same piece.
        const eng::Vector3 p = transform()->position();
        // The ray is cast in the z plane of the start line, not at the runner's own z.
        const float z = startPosition ? startPosition->position().z : p.z;
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast({p.x, p.y + 1, z}, {0, -1, 0}, hit, 100, kGroundMask) ||
            hit.gameObject() != platform.get())
            platformSpeed.x = 0;
    }
}

void ThirdPersonController::FollowSlide() {
    if (!platform || !grounded) return;
    auto* s = platform->GetComponent<Slide>();
    if (!s) return;
    const eng::Vector3 offset = platform->transform()->position() - s->position;
    if (offset == eng::Vector3{0}) return;
    // Set directly rather than through move(), so the shift is not counted in pppx or pppy and not
    // cut at 6. The twin gets the same offset.
    transform()->setPosition(transform()->position() + offset);
    if (leap) leap->transform()->setPosition(leap->transform()->position() + offset);
}

void ThirdPersonController::OnControllerColliderHit(eng::Collider* hit) {
    // Contacts slower than 3 units per second downwards do not bounce, which lets the runner come
    // to rest.
    if (verticalSpeed >= -3 || !hit) return;
    if (auto* ball = hit->gameObject()->GetComponent<ElasticBall>()) ball->trigger(verticalSpeed);
    GameController* g = game();
    const bool low = g && g->low;
    if (tan >= 3) {
        // A fourth bounce in a row.
        if (low) {
            tan = 0;
            transform()->setEulerAngles(fow);
        } else {
            trigger();
            move({0, 0.8f, 0});
        }
        return;
    }
    if (_animation) _animation->Play("drop1");
    if (AudioManager* a = AudioManager::Instance()) a->Tan();
    count += tan_time;
    const float before = target_transform.x;
    tan += 1;
    // A fall at -10 becomes a rise at 9.5. The ball was triggered earlier, with the speed before
    // this change.
    verticalSpeed *= -0.95f;
    const eng::Vector3 d = (f ? f->v : 0.0f) * forward;
    if (d != eng::Vector3{0}) moveDirection = glm::normalize(d);
    // A forward tilt grows with the bounces: from 30 degrees, the second bounce gives 60 and the
    // third 90. A negative pitch returns to fow.
    if (before > 0 && tan >= 2)
        target_transform = {30.0f * static_cast<float>(tan), -90, 0};
    else if (before < 0 && tan >= 2)
        target_transform = fow;
    else if (moveSpeed == 0)
        target_transform = fow;
    else if (moveDirection.x > 0 && tan == 1)
        target_transform = fow;
    else if (moveDirection.x < 0 && tan == 1)
        target_transform = {30, -90, 0};
    moveSpeed *= 0.9f;
}
