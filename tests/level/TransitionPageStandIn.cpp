/*
 * Switches itself off, then reports the transition's end to the current level controller.
 */
#include "tests/level/TransitionPageStandIn.h"

#include "level/GameController.h"

ENG_REGISTER(TransitionPageStandIn) {}

void TransitionPageStandIn::Update() {
    setEnabled(false);
    if (GameController* game = GameController::instance.get()) game->transitionEnd();
}
