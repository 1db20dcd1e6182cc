/*
 * Picks the tier from a launch option if one is given, otherwise from the platform version and
 * screen size, and keeps it for later queries.
 */
#include "profile/host/SysInfoManager.h"

#include "engine/LaunchOptions.h"
#include "engine/Screen.h"
#include "profile/host/AndroidManager.h"

namespace {

SysInfoManager::ScreenSize& screenSource() {
    static SysInfoManager::ScreenSize source;
    return source;
}

}  // namespace

SysInfoManager::SysLevel SysInfoManager::Rule(bool versionAbove11, int width, int height) {
    // On version 11 or lower, 854x1080 is Low and 855x481 is High; above 11 the size does not
    // matter.
    if (!versionAbove11 && (width < 855 || height <= 480)) return SysLevel::Low;
    return SysLevel::High;
}

void SysInfoManager::Init() {
    // A tier forced at launch (--tier high|low) wins over the device rule.
    if (auto forced = eng::LaunchOptions::Get("tier")) {
        // Any other value is ignored and the device rule decides.
        if (*forced == "high" || *forced == "low") {
            sSysLevel = *forced == "high" ? SysLevel::High : SysLevel::Low;
            return;
        }
    }
    std::pair<int, int> size =
        screenSource() ? screenSource()() : std::pair<int, int>{eng::Screen::width(), eng::Screen::height()};
    sSysLevel = Rule(AndroidManager::GetInstance().largeThan23(), size.first, size.second);
}

SysInfoManager::SysLevel SysInfoManager::GetSysLevel() {
    if (!sInited) {
        sInited = true;
        Init();
    }
    return sSysLevel;
}

// Set this before the first query: a later change does not alter a tier already kept.
void SysInfoManager::setScreenSize(ScreenSize source) { screenSource() = std::move(source); }

// The screen source set by setScreenSize survives this reset.
void SysInfoManager::ResetForTests() {
    sInited = false;
    sSysLevel = SysLevel::Low;
}
