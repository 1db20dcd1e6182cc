/*
 * Keeps a cloth's have flag in the shared FileUtils store; key must be set first.
 */
#include "profile/info/Clothes.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

Clothes::Clothes() : file(&FileUtils::getInstance()) {}

void Clothes::save() {
    RecordFields::save(*file, key, "have", have);
}

void Clothes::load() {
    RecordFields::loadInt(*file, key, "have", have);
}

}  // namespace Corvel::Info
