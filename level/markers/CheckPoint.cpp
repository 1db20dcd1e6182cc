/*
 * Registers the marker with the checkpoint manager and, when the runner touches it outside a
 * replay, stores its transform as the runner's checkpoint.
 */
#include "level/markers/CheckPoint.h"

#include "level/triggers/RunnerContact.h"
#include "engine/GameObject.h"
#include "level/GameController.h"
#include "level/markers/CheckManager.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(CheckPoint) {
    ENG_FIELD(next);
}

void CheckPoint::Start() {
    eng::GameObject* o = eng::GameObject::Find("GameController");
    if (!o) return;
    game = o->GetComponent<GameController>();
    if (game && game->check_manager) game->check_manager->Add(this);
}

void CheckPoint::OnTriggerEnter(eng::Collider* other) {
    if (!RunnerContact::IsRunner(other)) return;
    // Falls back to the controller instance when Start did not find the scene object or its
    // component.
    GameController* g = game ? game.get() : GameController::instance.get();
    if (!g || g->isReplay || !g->playerController) return;
    g->playerController->checkpoint = transform();
}
