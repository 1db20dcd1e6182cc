/*
 * Builds the single instance on the first GetInstance call; its constructor makes the one host
 * call and logs a failure instead of passing it on.
 */
#include "profile/host/AndroidManager.h"

#include <exception>
#include <memory>

#include "engine/host/Host.h"
#include "framework/Dev.h"

namespace {

AndroidManager*& slot() {
    static AndroidManager* instance = nullptr;
    return instance;
}

}  // namespace

AndroidManager::AndroidManager() {
    try {
        androidVersion = eng::Host::callInt("getAndroidVersion");
    } catch (const std::exception& e) {
        Dev::Log::E(e.what());
        androidVersion = 10;
    }
}

AndroidManager& AndroidManager::GetInstance() {
    AndroidManager*& s = slot();
    if (!s) s = new AndroidManager();
    return *s;
}

// References obtained earlier dangle after this; the next GetInstance asks the host again.
void AndroidManager::ResetForTests() {
    delete slot();
    slot() = nullptr;
}
