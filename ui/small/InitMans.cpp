/*
 * Calls init() on the listed cards in Awake, skipping empty or destroyed entries.
 */
#include "ui/small/InitMans.h"

#include "ui/character/CharacterItem.h"

ENG_REGISTER(InitMans) { ENG_FIELD(items); }

void InitMans::Awake() {
    for (const auto& c : items)
        if (CharacterItem* card = c.get()) card->init();
}
