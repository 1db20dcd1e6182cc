/*
 * Keeps a scene's have flag and complete bits in the shared FileUtils store; key must be set
 * before either call.
 */
#include "profile/info/Scene.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

Scene::Scene() : file(&FileUtils::getInstance()) {}

void Scene::save() {
    RecordFields::save(*file, key, "have", have);
    RecordFields::save(*file, key, "complete", complete);
}

void Scene::load() {
    RecordFields::loadInt(*file, key, "have", have);
    RecordFields::loadInt(*file, key, "complete", complete);
}

}  // namespace Corvel::Info
