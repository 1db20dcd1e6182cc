/*
 * Takes its answer from EndlessLock::Open(), the test that also tints the button, so both follow
 * one rule.
 */
#include "level/endless/EndlessLock2.h"

#include "engine/GameObject.h"
#include "level/endless/EndlessLock.h"

ENG_REGISTER(EndlessLock2) {}

void EndlessLock2::Awake() {
    if (EndlessLock::Open()) eng::Destroy(gameObject());
}
