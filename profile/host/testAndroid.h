#pragma once
// The game's bridge to the host application: static calls by method name. Calls
// are not guarded: a failing host call reaches the caller (and ends its engine
// callback, which the engine logs). Advert and feature-view calls are skipped
// while the profile is ad-free. A component so that a scene may hold one; its
// calls need no instance.
#include <string>

#include "engine/Component.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class testAndroid : public eng::Component {
    ENG_OBJECT(testAndroid, eng::Component)

    static int getServerTime();  // yyyymmdd, negative when offline
    static void showAds();
    static void hideAds();
    static bool isAdsShowing();
    static void showFeatureview();
    static void showFeatureview2();
    static void hideFeatureview();
    static void showExitview() {}
    static void hideExitview() {}
    // Asks the host to sell product 0 (energy limit) or 1..6 (diamond packs) and
    // notes the request, which the host's "Purchase" message is credited against.
    // A product that does not exist, or the energy limit when it is at its top and
    // adverts are already off (it would deliver nothing), is refused before the
    // host takes any money.
    static bool purchase(int product);
    static void Rate();
    static void MoreGame();
    static bool isVideoReady();
    // Plays a rewarded video; "onVideoCompleted" is paid only after this asked.
    static void ShowVideo();
    static void Notification(bool on);
    void quit();

private:
    static Corvel::Constant::MyEnvironment& environment();
};
