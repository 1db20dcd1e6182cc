/*
 * Puts the host calls behind two wrappers: Run for calls without a result, Ask for those with a
 * yes or no. The named methods pass their own name along, so that the log tells which call failed.
 */
#include "ui/common/HostGuard.h"

#include <string>

#include "engine/Log.h"
#include "engine/host/HostError.h"
#include "profile/host/testAndroid.h"

void HostGuard::Run(const char* what, const std::function<void()>& call) {
    try {
        // Only HostError is caught; an exception of another type still reaches the caller.
        call();
    } catch (const eng::HostError& e) {
        eng::Log::warn("Host", std::string(what) + " failed: " + e.what());
    }
}

bool HostGuard::Ask(const char* what, const std::function<bool()>& call, bool fallback) {
    try {
        return call();
    } catch (const eng::HostError& e) {
        eng::Log::warn("Host", std::string(what) + " failed: " + e.what());
        return fallback;
    }
}

void HostGuard::showFeatureview() { Run("showFeatureview", [] { testAndroid::showFeatureview(); }); }
void HostGuard::hideFeatureview() { Run("hideFeatureview", [] { testAndroid::hideFeatureview(); }); }
void HostGuard::showAds() { Run("showAds", [] { testAndroid::showAds(); }); }
void HostGuard::hideAds() { Run("hideAds", [] { testAndroid::hideAds(); }); }
bool HostGuard::isAdsShowing() { return Ask("isAdsShowing", [] { return testAndroid::isAdsShowing(); }, false); }
