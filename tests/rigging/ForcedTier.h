#pragma once
// Sets the device tier for one test by the screen size it is worked out from
// (the platform version reads as 10 with no host), and forgets it afterwards.
#include <utility>

#include "profile/host/AndroidManager.h"
#include "profile/host/SysInfoManager.h"

class ForcedTier {
public:
    explicit ForcedTier(bool high) { Set(high); }
    ~ForcedTier() {
        SysInfoManager::ResetForTests();
        SysInfoManager::setScreenSize(nullptr);
        AndroidManager::ResetForTests();
    }
    void Set(bool high) {
        AndroidManager::ResetForTests();
        SysInfoManager::ResetForTests();
        SysInfoManager::setScreenSize([high] { return high ? std::pair{1280, 720} : std::pair{800, 480}; });
    }
};
