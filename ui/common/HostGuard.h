#pragma once
// The menus' calls to the host application for banners, adverts and the rating
// page. Such a call that fails (no host, the host's own error) is logged and the
// page goes on: a missing banner must not leave a page half open.
#include <functional>

class HostGuard {
public:
    static void Run(const char* what, const std::function<void()>& call);
    // The host's answer, or `fallback` when the call failed.
    static bool Ask(const char* what, const std::function<bool()>& call, bool fallback);

    static void showFeatureview();
    static void hideFeatureview();
    static void showAds();
    static void hideAds();
    static bool isAdsShowing();
};
