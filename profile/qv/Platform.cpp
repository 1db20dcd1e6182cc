/*
 * Forwards advert, feature-view and purchase calls to the host by method name. Calls with a result
 * go through guarded directly, the rest through guardedVoid, which wraps them for it.
 */
#include "profile/qv/Platform.h"

#include <exception>
#include <functional>

#include "engine/host/Host.h"
#include "framework/Dev.h"

namespace Qv::Platforms {
namespace {

// Only exceptions derived from std::exception are caught; others pass through. A false answer can
// therefore mean either "no" or a failed call.
bool guarded(const std::function<bool()>& call, std::source_location where) {
    try {
        return call();
    } catch (const std::exception& e) {
        Dev::Log::D(e.what(), where);
        return false;
    }
}

// The default where is evaluated at the call site, so a failure is logged at the line in the
// Platform method, not here.
void guardedVoid(const char* method, const eng::HostValue& arg = {},
                 std::source_location where = std::source_location::current()) {
    guarded(
        [&] {
            eng::Host::callVoid(method, arg);
            return true;
        },
        where);
}

}  // namespace

bool Platform::IsFullScreenSmallIsReady() {
    return guarded([] { return eng::Host::callBool("isFullScreenSmallIsReady"); }, std::source_location::current());
}

bool Platform::IsFullScreenSmallIsShowing() {
    return guarded([] { return eng::Host::callBool("isFullScreenSmallIsShowing"); },
                   std::source_location::current());
}

void Platform::ShowExitAds() { guardedVoid("showExitAds"); }
void Platform::HideExitAds() { guardedVoid("hideExitAds"); }
void Platform::ShowAds() { guardedVoid("showAds"); }
void Platform::HideAds() { guardedVoid("hideAds"); }

void Platform::ShowFeatureview(std::source_location where) {
    // This line logs the outside caller's position; a host failure is logged at the guardedVoid
    // line below.
    Dev::Log::D("ShowFeatureview", where);
    guardedVoid("showFeatureview");
}

void Platform::ShowFeatureviewRect(int type, std::source_location where) {
    Dev::Log::D("ShowFeatureviewRect", where);
    guardedVoid("showFeatureviewRect", int32_t{type});
}

void Platform::HideFeatureview() { guardedVoid("hideFeatureview"); }
void Platform::Purchase(int id) { guardedVoid("purchase", int32_t{id}); }

}  // namespace Qv::Platforms
