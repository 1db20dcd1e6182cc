#pragma once
// The device tier, high or low, worked out once per process at the first query:
// high when the platform version is above 11, or when the screen is at least 855
// pixels wide and more than 480 high. The framework's copy (Qv::Device) answers from
// this same computation, so both give one answer for one device.
#include <functional>
#include <utility>

class SysInfoManager {
public:
    enum class SysLevel { Low = 0, High = 1 };

    static SysLevel GetSysLevel();
    static bool SysLevelHigh() { return GetSysLevel() == SysLevel::High; }
    static void Init();

    // The rule itself, for a version and a screen size in pixels.
    static SysLevel Rule(bool versionAbove11, int width, int height);

    // Where the screen size comes from (eng::Screen unless set); read once, at the
    // first query.
    using ScreenSize = std::function<std::pair<int, int>()>;
    static void setScreenSize(ScreenSize source);
    static void ResetForTests();

private:
    static inline bool sInited = false;
    static inline SysLevel sSysLevel = SysLevel::Low;
};
