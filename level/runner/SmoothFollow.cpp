#include "level/runner/SmoothFollow.h"

#include "level/GameController.h"

ENG_REGISTER(SmoothFollow) {}

void SmoothFollow::Start() {
    if (GameController* game = GameController::instance.get()) game->camera = this;
}
