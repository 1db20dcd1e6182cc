/*
 * Keeps a diamond pack's amount in the shared FileUtils store; key must be set first.
 */
#include "profile/info/Buck.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

Buck::Buck() : file(&FileUtils::getInstance()) {}

void Buck::save() {
    RecordFields::save(*file, key, "diamond", diamond);
}

void Buck::load() {
    RecordFields::loadInt(*file, key, "diamond", diamond);
}

}  // namespace Corvel::Info
