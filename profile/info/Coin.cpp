/*
 * Keeps a coin pack's amount in the shared FileUtils store, under key followed by "coin".
 */
#include "profile/info/Coin.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

Coin::Coin() : file(&FileUtils::getInstance()) {}

void Coin::save() {
    RecordFields::save(*file, key, "coin", coin);
}

void Coin::load() {
    RecordFields::loadInt(*file, key, "coin", coin);
}

}  // namespace Corvel::Info
