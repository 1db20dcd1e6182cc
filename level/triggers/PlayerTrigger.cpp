/*
 * Passes a collision on to the owning figure; without an owner nothing happens.
 */
#include "level/triggers/PlayerTrigger.h"

#include "level/triggers/PlayerTriggerCreator.h"

ENG_REGISTER(PlayerTrigger) {}

void PlayerTrigger::OnCollisionEnter(const eng::Collision&) {
    if (car) car->peng();
}
