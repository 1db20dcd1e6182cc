/*
 * Keeps the owned count of a booster in the shared FileUtils store, under key followed by "count".
 */
#include "profile/info/Item.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

Item::Item() : file(&FileUtils::getInstance()) {}

void Item::save() {
    RecordFields::save(*file, key, "count", count);
}

void Item::load() {
    RecordFields::loadInt(*file, key, "count", count);
}

}  // namespace Corvel::Info
