#include "level/replay/ReplayController.h"

#include "level/GameController.h"

ENG_REGISTER(ReplayController) {}

void ReplayController::Awake() {
    if (eng::GameObject* g = eng::GameObject::Find("GameController")) game = g->GetComponent<GameController>();
    if (game && game->isEndless) eng::Destroy(gameObject());
    ispause = false;
}

void ReplayController::Update() {
    if (game && game->isReplay && time.empty()) game->replayClose();
}

void ReplayController::add(eng::GameObject* object) {
    if (game && game->low) return;
    obstacles.emplace_back(object);
}
