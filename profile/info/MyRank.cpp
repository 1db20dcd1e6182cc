/*
 * Keeps a leaderboard row in the shared FileUtils store, one entry per field. The name loads as
 * plain text, while the other three must hold whole numbers to replace the current values.
 */
#include "profile/info/MyRank.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

MyRank::MyRank() : file(&FileUtils::getInstance()) {}

void MyRank::save() {
    RecordFields::save(*file, key, "time", time);
    RecordFields::save(*file, key, "name", name);
    RecordFields::save(*file, key, "meter", meter);
    RecordFields::save(*file, key, "num", num);
}

void MyRank::load() {
    RecordFields::loadInt(*file, key, "time", time);
    RecordFields::loadText(*file, key, "name", name);
    RecordFields::loadInt(*file, key, "meter", meter);
    RecordFields::loadInt(*file, key, "num", num);
}

}  // namespace Corvel::Info
