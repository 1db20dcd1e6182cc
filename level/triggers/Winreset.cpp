/*
 * The base restores its snapshot first, so the trigger ends active whatever that did.
 */
#include "level/triggers/Winreset.h"

#include "engine/GameObject.h"

ENG_REGISTER(Winreset) {}

void Winreset::doit() {
    Reset::doit();
    gameObject()->SetActive(true);
}
