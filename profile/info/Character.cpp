/*
 * Keeps a character's have flag in the shared FileUtils store, under key followed by "have".
 */
#include "profile/info/Character.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

Character::Character() : file(&FileUtils::getInstance()) {}

void Character::save() {
    RecordFields::save(*file, key, "have", have);
}

void Character::load() {
    RecordFields::loadInt(*file, key, "have", have);
}

}  // namespace Corvel::Info
