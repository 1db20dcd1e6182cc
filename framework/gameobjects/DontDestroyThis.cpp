#include "framework/gameobjects/DontDestroyThis.h"

#include "framework/Dev.h"

ENG_REGISTER(DontDestroyThis) { ENG_FIELD(key); }

void DontDestroyThis::Awake() {
    // A missing key is a scene-file fault: the object stays an ordinary scene object.
    if (key.empty()) {
        Dev::Log::E("DontDestroyThis on " + gameObject()->name() + ": no key set; the object is not kept");
        return;
    }
    if (caches.count(key)) {
        eng::Destroy(gameObject());
        return;
    }
    caches.emplace(key, this);
    eng::DontDestroyOnLoad(gameObject());
}
