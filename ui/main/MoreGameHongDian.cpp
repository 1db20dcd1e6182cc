/*
 * Destroys its own object on waking if yindao is set or "MoreGame" can be read from storage.
 */
#include "ui/main/MoreGameHongDian.h"

#include "engine/GameObject.h"
#include "persistence/FileUtils.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(MoreGameHongDian) {}

void MoreGameHongDian::Awake() {
    if (Corvel::Constant::MyEnvironment::GetInstance().yindao || FileUtils::getInstance().ReadFile("MoreGame"))
        eng::Destroy(gameObject());
}
