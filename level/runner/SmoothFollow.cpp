/*
 * Places the camera in LateUpdate from the runner's position, the tracked target and the runner's
 * current camera point. Start detaches the camera and hands it to the level controller. The offset
 * in distance then moves toward targetDistance, with count telling whether a glide is running,
 * while reset sets both offsets at once so that no glide remains.
 */
#include "level/runner/SmoothFollow.h"

#include <algorithm>

#include "engine/ExecutionOrder.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/LevelFrameOrder.h"
#include "level/markers/CameraPoint.h"
#include "level/replay/ReplayController.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(SmoothFollow) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kCamera});
    ENG_FIELD(distance);
    ENG_FIELD(win);
    ENG_FIELD(fail);
    ENG_FIELD(winR);
    ENG_FIELD(failR);
}

void SmoothFollow::Start() {
    transform()->SetParent(nullptr);
    game = GameController::instance;
    if (GameController* g = game.get()) {
        if (g->replay) g->replay->add(gameObject());
        g->camera = this;
    }
    count = 0;
    Bind();
}

// Retried each frame, because the runner may not be known yet in Start. The runner's body is the
// preferred target, its own transform the fallback.
bool SmoothFollow::Bind() {
    if (!car && game) car = game->playerController;
    if (car && !target) target = car->body ? car->body : eng::Ref<eng::Transform>(car->transform());
    return car && target;
}

void SmoothFollow::LateUpdate() {
    GameController* g = game.get();
    if (!g || g->isReplay || !Bind()) return;
    ThirdPersonController* r = car.get();
    const eng::Vector3 R = r->transform()->position();
    if (!g->low) {
        if (r->failed) {
            transform()->setPosition(R + fail);
            transform()->setEulerAngles(failR);
            return;
        }
        if (r->win) {
            transform()->setPosition(R + win);
            transform()->setEulerAngles(winR);
            return;
        }
    }
    if (r->splash) return;
    const eng::Vector3 A = target->position();
    CameraPoint* p = r->cp.get();
    if (!p) {
        wantedHeight = A.y + distance.y;
        // Closes a share of the height gap equal to the frame time: 0.02 s closes 2% of it. The
        // clamp stops a frame longer than a second from overshooting.
        currentHeight += (wantedHeight - currentHeight) * std::clamp(eng::Time::deltaTime(), 0.0f, 1.0f);
        transform()->setPosition({A.x + 0.4f, currentHeight, A.z + 7});
        transform()->LookAt(*target);
        return;
    }
    const eng::Vector3 P = p->transform()->position();
    float b = P.y;
    eng::Vector3 asked = targetDistance;
    // The runner goes toward decreasing x, so a smaller x means the point is passed and its own
    // offset applies. Before the point, the previous one's offset does.
    if (R.x < P.x) {
        asked = p->distance;
        if (CameraPoint* n = p->next.get()) {
            const eng::Vector3 N = n->transform()->position();
            // Height on the line between the points: with P at x 10, y 0, N at x 0, y 5 and A.x 6,
            // the share is 0.4 and b is 2.
            b = P.y + (A.x - P.x) / (N.x - P.x) * (N.y - P.y);
        }
    } else if (CameraPoint* l = p->last.get()) {
        const eng::Vector3 L = l->transform()->position();
        b = P.y + (A.x - P.x) / (L.x - P.x) * (L.y - P.y);
        asked = l->distance;
    }
    if (asked != targetDistance) {
        count = 0;
        targetDistance = asked;
        revolve = (targetDistance - distance) / 20.0f;
    }
    // Steps only while a step brings the offset nearer, then lands exactly on it; count 1 blocks
    // further steps until another offset is asked for.
    if (count == 0 && glm::length(distance + revolve - targetDistance) < glm::length(distance - targetDistance)) {
        distance += revolve;
    } else {
        distance = targetDistance;
        count = 1;
    }
    wantedHeight = b + distance.y;
    wantedX = A.x + distance.x;
    wantedZ = A.z + distance.z;
    currentHeight = wantedHeight;
    currentX = wantedX;
    currentZ = wantedZ;
    transform()->setPosition({wantedX, wantedHeight, wantedZ});
    transform()->LookAt(eng::Vector3{A.x, b, A.z});
}

void SmoothFollow::reset() {
    if (!Bind()) return;
    CameraPoint* p = car->cp.get();
    if (!p) return;
    // A nonzero count keeps LateUpdate from gliding until a point asks for another offset.
    count = 30;
    const eng::Vector3 A = target->position();
    const eng::Vector3 P = p->transform()->position();
    float b = P.y;
    if (CameraPoint* n = p->next.get()) {
        const eng::Vector3 N = n->transform()->position();
        b = P.y + (A.x - P.x) / (N.x - P.x) * (N.y - P.y);
    }
    targetDistance = distance = p->distance;
    eng::Vector3 pos = car->transform()->position() + distance;
    pos.y = b + distance.y;
    transform()->setPosition(pos);
    transform()->LookAt(eng::Vector3{A.x, b, A.z});
}
