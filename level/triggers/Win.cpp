/*
 * Reports a win only for the runner, then switches the object off so that a further contact does
 * not win again.
 */
#include "level/triggers/Win.h"

#include "engine/GameObject.h"
#include "level/GameController.h"
#include "level/triggers/RunnerContact.h"

ENG_REGISTER(Win) {}

void Win::Start() {
    gamecontroller = GameController::instance;
    if (gamecontroller) gamecontroller->win = transform();
}

void Win::OnTriggerEnter(eng::Collider* other) {
    if (!RunnerContact::IsRunner(other)) return;
    if (gamecontroller) gamecontroller->Win();
    gameObject()->SetActive(false);
}
