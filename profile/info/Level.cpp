/*
 * Keeps a level's progress in the shared FileUtils store, one entry per field, named key plus
 * field. Each field loads on its own, so a missing entry leaves that field's current value and
 * does not stop the rest.
 */
#include "profile/info/Level.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

Level::Level() : file(&FileUtils::getInstance()) {}

void Level::save() {
    RecordFields::save(*file, key, "have", have);
    RecordFields::save(*file, key, "best_time", best_time);
    RecordFields::save(*file, key, "star", star);
    RecordFields::save(*file, key, "score", score);
    RecordFields::save(*file, key, "complete", complete);
}

void Level::load() {
    RecordFields::loadInt(*file, key, "have", have);
    RecordFields::loadInt(*file, key, "best_time", best_time);
    RecordFields::loadInt(*file, key, "star", star);
    RecordFields::loadInt(*file, key, "score", score);
    RecordFields::loadInt(*file, key, "complete", complete);
}

}  // namespace Corvel::Info
