#pragma once
// The framework's facade over the host's advert, feature-view and purchase calls.
// Each call is guarded: a failing host call is logged and answers false or nothing.
// None of them looks at the profile's ad-free flag. The game's copy of this class
// is the same class (see the global alias in profile/host/Platform.h).
#include <source_location>

namespace Qv::Platforms {

class Platform {
public:
    static constexpr int LAND_BOTTOM = 1;
    static constexpr int LAND_BOTTOM_LEFT = 2;
    static constexpr int LAND_TOP_RIGHT = 3;

    static bool IsFullScreenSmallIsReady();
    static bool IsFullScreenSmallIsShowing();
    static void ShowExitAds();
    static void HideExitAds();
    static void ShowAds();
    static void HideAds();
    static void ShowFeatureview(std::source_location where = std::source_location::current());
    static void ShowFeatureviewRect(int type, std::source_location where = std::source_location::current());
    static void HideFeatureview();
    static void Purchase(int id);
};

}  // namespace Qv::Platforms
