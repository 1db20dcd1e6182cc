/*
 * Registers a component that holds one transform reference and no behaviour.
 */
#include "ui/character/CharacterTouchEvent.h"

ENG_REGISTER(CharacterTouchEvent) { ENG_FIELD(character); }
