/*
 * Switches camera objects on and off by comparing names. Switch skips ignored objects, while both
 * Active overloads act without asking the ignore list.
 */
#include "level/camera/CameraSwitcher.h"

#include "engine/render/Camera.h"

ENG_REGISTER(CameraSwitcher) {
    ENG_FIELD(cameras);
    ENG_FIELD(ignoreCameras);
}

bool CameraSwitcher::ignored(eng::GameObject* o) const {
    eng::Camera* c = o->GetComponent<eng::Camera>();
    // An object without a camera gives a null c; testing i first keeps an empty entry from
    // matching it.
    for (auto& i : ignoreCameras)
        if (i && i.get() == c) return true;
    return false;
}

void CameraSwitcher::Switch(const std::string& cameraName) {
    for (auto& o : cameras)
        if (o && !ignored(o.get())) o->SetActive(o->name() == cameraName);
}

void CameraSwitcher::Active(eng::Camera* camera, bool active) {
    if (camera) camera->gameObject()->SetActive(active);
}

void CameraSwitcher::Active(const std::string& cameraName, bool active) {
    for (auto& o : cameras)
        if (o && o->name() == cameraName) o->SetActive(active);
}
