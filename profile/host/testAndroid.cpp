/*
 * Passes the game's requests to the host by method name. Advert and feature-view calls ask the
 * profile first and do nothing once it is ad-free. Purchases and videos also keep a record in the
 * profile: the request is noted, the host is called, and the note is withdrawn if that call
 * throws. AndroidReceiver later uses up the note when the host's answer arrives.
 */
#include "profile/host/testAndroid.h"

#include "engine/Log.h"
#include "engine/host/Host.h"
#include "profile/constant/MyEnvironment.h"

using Corvel::Constant::MyEnvironment;

ENG_REGISTER(testAndroid) {}

MyEnvironment& testAndroid::environment() {
    // Asked each time rather than kept, so a profile rebuilt by a test is never
    // reached through a stale pointer; GetInstance is a pointer test.
    return MyEnvironment::GetInstance();
}

int testAndroid::getServerTime() { return eng::Host::callInt("getTime"); }

void testAndroid::showAds() {
    if (!environment().AddFree()) eng::Host::callVoid("showAds");
}

void testAndroid::hideAds() {
    if (!environment().AddFree()) eng::Host::callVoid("hideAds");
}

bool testAndroid::isAdsShowing() {
    // An ad-free profile answers without asking the host.
    if (environment().AddFree()) return false;
    return eng::Host::callBool("isFullScreenSmallIsShowing");
}

void testAndroid::showFeatureview() {
    if (!environment().AddFree()) eng::Host::callVoid("showFeatureviewRect", int32_t{1});
}

void testAndroid::showFeatureview2() {
    if (!environment().AddFree()) eng::Host::callVoid("showFeatureviewRect", int32_t{2});
}

void testAndroid::hideFeatureview() {
    if (!environment().AddFree()) eng::Host::callVoid("hideFeatureview");
}

// True means that the host was asked, not that the sale went through; the goods come with the
// later Purchase message.
bool testAndroid::purchase(int product) {
    auto& env = environment();
    const char* refusal = nullptr;
    if (product == 0) {
        // Refused only when both halves are useless: while the limit can still rise or adverts are
        // still on, the pack delivers something.
        if (!env.canRaiseMaxPower() && env.AddFree()) refusal = "the energy limit is at its top and adverts are off";
    } else if (!env.getBuck(product)) {
        refusal = "there is no such product";
    }
    if (refusal) {
        eng::Log::warn("testAndroid", "purchase of product " + std::to_string(product) + " refused: " + refusal);
        return false;
    }
    // Noted first: the host may answer as soon as it is asked. A call that fails
    // asked nothing.
    env.notePurchaseAsked(product);
    try {
        eng::Host::callVoid("purchase", int32_t{product});
    } catch (...) {
        // Takes back one request only, so earlier ones for this product that still await an answer
        // remain, and then lets the caller see the failure.
        env.takePurchaseAsked(product);
        throw;
    }
    return true;
}

void testAndroid::Rate() {
    eng::Host::callVoid("rate");
}

void testAndroid::MoreGame() {
    eng::Host::callVoid("moreGames");
}

bool testAndroid::isVideoReady() {
    return eng::Host::callBool("CanShowVideo");
}

void testAndroid::ShowVideo() {
    getServerTime();
    auto& env = environment();
    env.noteVideoAsked();
    try {
        eng::Host::callVoid("ShowVideo");
    } catch (...) {
        // With the note gone, a completion message that arrives after the failed call pays
        // nothing.
        env.takeVideoAsked();
        throw;
    }
}

void testAndroid::Notification(bool on) {
    eng::Host::callVoid("Notification", on);
}

void testAndroid::quit() {
    eng::Host::callVoid("quit");
}
