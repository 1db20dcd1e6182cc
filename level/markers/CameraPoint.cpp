/*
 * Registers the marker with the camera-point manager, and hands it to the runner as `cp` when the
 * runner enters its trigger outside a replay.
 */
#include "level/markers/CameraPoint.h"

#include "level/triggers/RunnerContact.h"
#include "engine/render/Camera.h"
#include "level/GameController.h"
#include "level/markers/CPManager.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(CameraPoint) {
    ENG_FIELD(distance);
}

void CameraPoint::Start() {
    GameController* g = GameController::instance.get();
    if (!g) return;
    game = g;
    CP = g->cp;
    if (CP) CP->Add(this);
}

void CameraPoint::OnTriggerEnter(eng::Collider* other) {
    if (!RunnerContact::IsRunner(other)) return;
    // `game` is still null when Start found no controller, so the instance is looked up again at
    // the touch.
    if (!game) game = GameController::instance;
    GameController* g = game.get();
    if (!g || g->isReplay) return;
    c = eng::Camera::main();
    car = g->playerController;
    if (car) car->cp = this;
}
