#include "level/replay/ReplayController.h"

#include "level/GameController.h"

ENG_REGISTER(ReplayController) {}

void ReplayController::Awake() {
    FindGame();
    ispause = false;
}

void ReplayController::Start() {
    // The controller's object may come later in the scene than this one.
    if (!game) FindGame();
}

void ReplayController::FindGame() {
    if (eng::GameObject* g = eng::GameObject::Find("GameController")) game = g->GetComponent<GameController>();
    if (game && game->isEndless) eng::Destroy(gameObject());
}

void ReplayController::Update() {
    if (game && game->isReplay && time.empty()) game->replayClose();
}

void ReplayController::add(eng::GameObject* object) {
    if (game && game->low) return;
    obstacles.emplace_back(object);
}
