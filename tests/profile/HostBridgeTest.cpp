/*
 * Checks the traffic between the game and its Android host in both directions, against a scripted
 * host. Outgoing calls are recorded by the host and compared by method name and argument; incoming
 * messages are injected under a game object's name and take effect when the engine steps.
 * Purchases and videos join the two: the game's request is written to the stored preferences, and
 * a later message pays out against it, even after a restart. A message therefore needs an object
 * of the right name in the current scene, and a credit also needs an earlier request.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/host/HostMessageModule.h"
#include "profile/host/AndroidReceiver.h"
#include "profile/host/HostProducts.h"
#include "profile/host/Platform.h"
#include "profile/host/testAndroid.h"
#include "profile/qv/AppHelper.h"
#include "profile/qv/DeviceTier.h"
#include "profile/qv/TarnelHandler.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/profile/Tape.h"

namespace {

using Corvel::Constant::MyEnvironment;
using Entries = std::vector<std::string>;

class HostBridgeTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        engine.AddModule(std::make_unique<eng::HostMessageModule>());
    }
    void TearDown() override {
        // The time scale is static and outlives the test. A test that is left early while time is
        // paused could otherwise hand a scale of 0 to the next one.
        eng::Time::setTimeScale(1);
        ProfileTest::TearDown();
    }
    // The object must carry the name that message() sends to. Tests that open a new scene call
    // this again afterwards, so that the new scene has a receiver.
    AndroidReceiver* receiver() {
        return (new eng::GameObject(AndroidReceiver::kObjectName))->AddComponent<AndroidReceiver>();
    }
    // Delivery costs one frame, which is 0.25 s of scaled time, so messages also move the video
    // poll forward. Leaving out the argument sends no text at all, which is not the same input as
    // an empty string.
    void message(const std::string& method, std::optional<std::string> arg = std::nullopt) {
        eng::ScriptedHost::inject(AndroidReceiver::kObjectName, method, std::move(arg));
        engine.Step(1);
    }
    // Eight frames of 0.25 s make exactly 2 s, as 0.25 has no rounding error in binary. The poll
    // tests count frames on that basis.
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.25f}};
};

// Which calls reach the host, before and after the ad-free switch.
TEST_F(HostBridgeTest, EachCallAndItsAdFreeGate) {
    struct Case {
        const char* method;
        std::function<void()> call;
        bool sentWhileAdFree;
        eng::HostValue arg;
    };
    // Two game calls share showFeatureviewRect and differ just in the argument, 1 or 2. An empty
    // last column means that the host gets no argument.
    const Case cases[] = {
        {"showAds", [] { testAndroid::showAds(); }, false, {}},
        {"hideAds", [] { testAndroid::hideAds(); }, false, {}},
        {"isFullScreenSmallIsShowing", [] { testAndroid::isAdsShowing(); }, false, {}},
        {"showFeatureviewRect", [] { testAndroid::showFeatureview(); }, false, int32_t{1}},
        {"showFeatureviewRect", [] { testAndroid::showFeatureview2(); }, false, int32_t{2}},
        {"hideFeatureview", [] { testAndroid::hideFeatureview(); }, false, {}},
        {"getTime", [] { testAndroid::getServerTime(); }, true, {}},
        {"CanShowVideo", [] { testAndroid::isVideoReady(); }, true, {}},
        {"purchase", [] { testAndroid::purchase(4); }, true, int32_t{4}},
        {"rate", [] { testAndroid::Rate(); }, true, {}},
        {"moreGames", [] { testAndroid::MoreGame(); }, true, {}},
        {"Notification", [] { testAndroid::Notification(false); }, true, false},
    };
    env();
    // The order matters: nothing in the test takes the ad-free switch back, so the pass with
    // adverts has to run first. The switch is reached by a real request and its message, because a
    // message alone credits nothing.
    for (bool adFree : {false, true}) {
        if (adFree) {
            receiver();
            ASSERT_TRUE(testAndroid::purchase(3));
            message("Purchase", "3");  // any product but the smallest pack
            ASSERT_TRUE(env().AddFree());
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.method) + (adFree ? " ad-free" : ""));
            // Without this, a call from an earlier row would be counted too, and calls()[0] would
            // belong to that row.
            host->clearCalls();
            c.call();
            bool sent = !adFree || c.sentWhileAdFree;
            // Must be an ASSERT: with no call recorded, calls()[0] below would read past the end
            // of an empty list.
            ASSERT_EQ(host->count(c.method), sent ? 1u : 0u);
            if (sent) {
                EXPECT_EQ(host->calls()[0].arg, c.arg);
            }
        }
        EXPECT_EQ(testAndroid::isAdsShowing(), !adFree);  // ad-free answers false without asking
    }
    // Ad-free is still on here, so this also shows that reward videos are not held back by it. The
    // server time is asked for before the video starts.
    host->clearCalls();
    testAndroid::ShowVideo();
    EXPECT_EQ(host->methods(), (std::vector<std::string>{"getTime", "ShowVideo"}));
    // Unguarded: a failing call reaches the caller.
    host->fail("moreGames", "no activity");
    EXPECT_THROW(testAndroid::MoreGame(), eng::HostError);
}

// The position in the list is the product number used by purchase(): entry 1 is the pack of 20
// diamonds that the message "1" credits.
TEST_F(HostBridgeTest, DesktopStoreNamesEachPackAndItsPrice) {
    auto products = HostProducts::forDesktop(env());
    ASSERT_EQ(products.size(), 7u);
    EXPECT_EQ(products[0].price, "$5.00");
    EXPECT_EQ(products[1].name, "20 diamonds");
    EXPECT_EQ(products[1].price, "$1.99");
    EXPECT_EQ(products[6].name, "1400 diamonds, no adverts");
    EXPECT_EQ(products[6].price, "$99.99");
}

TEST_F(HostBridgeTest, OnlyProductsThatDeliverSomethingAreAsked) {
    MyEnvironment& e = env();
    EXPECT_FALSE(testAndroid::purchase(7));
    EXPECT_FALSE(testAndroid::purchase(-1));
    // 99990 plus the 20 diamonds of pack 1 is 100010, past the 99999 mark, and the request must
    // still go out.
    e.setDiamond(99990);
    EXPECT_TRUE(testAndroid::purchase(1)) << "a paid pack is never lost to a ceiling";
    // Written straight into the field, which saves buying the limit up from 10 in steps of 5.
    e.max_power = 95;
    EXPECT_TRUE(testAndroid::purchase(0)) << "at the top of the limit it still turns adverts off";
    e.ChangeAddFree();
    EXPECT_FALSE(testAndroid::purchase(0)) << "nothing left to deliver";
    // Just the accepted requests for 1 and 0 reach the host. The refused ones stop in the game and
    // leave the asked counts as they were, so product 0 stays at 1 after its second try.
    EXPECT_EQ(host->count("purchase"), 2u);
    EXPECT_EQ(e.purchasesAsked(1), 1);
    EXPECT_EQ(e.purchasesAsked(0), 1);
    EXPECT_EQ(e.purchasesAsked(7), 0);
    // A call the host fails asked nothing.
    host->fail("purchase", "no activity");
    // The exception reaches the caller and the count stays 0, so a later purchase message for
    // product 2 would find no request to match.
    EXPECT_THROW(testAndroid::purchase(2), eng::HostError);
    EXPECT_EQ(e.purchasesAsked(2), 0);
}

// The host's "Purchase" text is a decimal number, credited only against a request.
TEST_F(HostBridgeTest, PurchaseMessagesCreditOnlyWhatWasAsked) {
    struct Case {
        std::optional<std::string> id;
        int asked;  // the product the game asked for first, or -1
        int diamondsAfter;
        int maxPowerAfter;
        bool adFree;
        const char* logged;  // "" when credited
    };
    // A fresh profile has 10 diamonds and a limit of 10, so pack 3 with 120 diamonds gives 130,
    // and product 0 lifts the limit to 15. Leading zeros, a plus sign and outer spaces are
    // accepted; trailing text, a fraction or a number too big for 32 bits is not. A pending
    // request for 3 does not help unreadable text, nor does a request for 1 cover a message for 3.
    const Case cases[] = {
        {"0", 0, 10, 15, true, ""},
        {"1", 1, 30, 10, false, ""},
        {"3", 3, 130, 10, true, ""},
        {"6", 6, 1410, 10, true, ""},
        {"03", 3, 130, 10, true, ""},
        {"+3", 3, 130, 10, true, ""},
        {" 3 ", 3, 130, 10, true, ""},
        {"3", -1, 10, 10, false, "was not asked for"},
        {"3", 1, 10, 10, false, "was not asked for"},
        {"7", -1, 10, 10, false, "names no product"},
        {"-1", -1, 10, 10, false, "names no product"},
        {"abc", 3, 10, 10, false, "names no product"},
        {"", 3, 10, 10, false, "names no product"},
        {"3.0", 3, 10, 10, false, "names no product"},
        {"3 3", 3, 10, 10, false, "names no product"},
        {"99999999999", 3, 10, 10, false, "names no product"},
        {std::nullopt, 3, 10, 10, false, "names no product"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.value_or("(none)") + " asked " + std::to_string(c.asked));
        restart();
        // Requests and the ad-free flag are stored and survive restart(), so a row would otherwise
        // inherit them from the row before.
        eng::PrefStore::global().deleteAll();
        engine.NewScene("Main");
        receiver();
        if (c.asked >= 0) {
            ASSERT_TRUE(testAndroid::purchase(c.asked));
        }
        eng::LogCapture log;
        message("Purchase", c.id);
        EXPECT_EQ(env().Diamond(), c.diamondsAfter);
        EXPECT_EQ(env().Max_power(), c.maxPowerAfter);
        EXPECT_EQ(env().AddFree(), c.adFree);
        // The key is absent until adverts are turned off, so its mere presence is compared, not
        // its text.
        EXPECT_EQ(stored("add_free").has_value(), c.adFree);
        // The first character of an empty string is its terminator, so this is false for the rows
        // that are credited.
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            EXPECT_FALSE(log.contains("nothing credited"));
        }
    }
}

// Two requests are stored as a count of 2. Three messages follow: the first two use the count up
// and the third is refused.
TEST_F(HostBridgeTest, EachRequestIsCreditedOnceEvenAfterARestart) {
    env();
    ASSERT_TRUE(testAndroid::purchase(2));
    ASSERT_TRUE(testAndroid::purchase(2));
    restart();  // the purchase completes while the game was closed
    engine.NewScene("Main");
    receiver();
    // Read after the restart, so the sum below starts from the balance as it was loaded again.
    const int before = env().Diamond();
    const int pack = env().getBuck(2)->diamond;
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) message("Purchase", "2");
    EXPECT_EQ(env().Diamond(), before + 2 * pack);
    EXPECT_TRUE(log.contains("Purchase of product 2 was not asked for; nothing credited"));
    EXPECT_EQ(env().purchasesAsked(2), 0);
    // Once the last request is used, the key is gone instead of staying behind as 0.
    EXPECT_FALSE(stored("purchase_asked_2"));
}

// What the host has charged always takes effect, at and below each ceiling.
TEST_F(HostBridgeTest, PaidProductsAtAndBelowTheirCeilings) {
    struct Case {
        const char* name;
        int product, diamonds, maxPower;
        int diamondsAfter, maxPowerAfter;
        const char* event;
    };
    // 98599 + 1400 lands exactly on 99999, and 98600 + 1400 gives 100000, so a paid pack may pass
    // that mark. 2147483000 + 1400 would overflow a 32-bit int, so the balance stops at
    // 2147483647. The event still reports the full 1400.
    const Case cases[] = {
        {"limit 90 rises", 0, 10, 90, 10, 95, "onbuyPower"},
        {"limit 95 stays, adverts off", 0, 10, 95, 10, 95, "onbuyPower"},
        {"pack 6 below 99999", 6, 98599, 10, 99999, 10, "onbuyDiamond(1400)"},
        {"pack 6 past 99999", 6, 98600, 10, 100000, 10, "onbuyDiamond(1400)"},
        {"pack 6 at the top of the balance", 6, 2147483000, 10, 2147483647, 10, "onbuyDiamond(1400)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        eng::PrefStore::global().deleteAll();
        engine.NewScene("Main");
        receiver();
        MyEnvironment& e = env();
        e.setDiamond(c.diamonds);
        e.max_power = c.maxPower;
        ASSERT_TRUE(testAndroid::purchase(c.product));
        // Analytics are cleared and the tape is started after the setup and the request, so the
        // counts of one below cover the message alone.
        analytics.clear();
        Tape tape(e);
        message("Purchase", std::to_string(c.product));
        EXPECT_EQ(e.Diamond(), c.diamondsAfter);
        EXPECT_EQ(e.Max_power(), c.maxPowerAfter);
        EXPECT_TRUE(e.AddFree());
        EXPECT_EQ(std::count(tape.entries.begin(), tape.entries.end(), c.event), 1);
        EXPECT_EQ(analytics.count(c.product == 0 ? "EnergyLimit_Purchased" : "Bucks_Purchased"), 1u);
    }
}

// The first video of the day pays 2 diamonds and the next one 1, so 10 becomes 13. The started,
// show and hide messages leave no entry on the tape, but their frames still count towards the
// poll.
TEST_F(HostBridgeTest, VideoMessagesAndTheTwoSecondPoll) {
    MyEnvironment& e = env();
    receiver();
    Tape tape(e);
    testAndroid::ShowVideo();
    message("onVideoCompleted");
    testAndroid::ShowVideo();
    message("onVideoCompleted");
    message("onVideoFetchCompleted");
    message("onVideoFetchFailed");
    message("onVideoStarted");
    message("onVideoShow");
    message("onVideoHide");
    EXPECT_EQ(e.Diamond(), 13);
    EXPECT_EQ(stored("first_video2026-5-1"), "1");
    EXPECT_FALSE(stored("first_got2026-5-1")) << "the video bonus leaves the daily reward's claim key alone";
    Entries want = {"onResourcesChange", "onbuyDiamond(2)", "onViedoBonus", "onResourcesChange", "onbuyDiamond(1)",
                    "onViedoBonus", "onViedoInit(true)", "onViedoInit(false)"};
    // Seven frames of 0.25 s so far: no poll yet.
    EXPECT_EQ(tape.entries, want);
    EXPECT_EQ(host->count("CanShowVideo"), 0u);
    engine.Step(1);  // 2 s of scaled time
    EXPECT_EQ(host->count("CanShowVideo"), 1u);
    EXPECT_EQ(tape.entries.back(), "onViedoInit(true)");
    // The poll starts from zero again after it fires: seven frames are 1.75 s and ask nothing, the
    // eighth completes 2 s.
    engine.Step(7);
    EXPECT_EQ(host->count("CanShowVideo"), 1u);
    engine.Step(1);
    EXPECT_EQ(host->count("CanShowVideo"), 2u);
    // Paused time does not advance the poll.
    eng::Time::setTimeScale(0);
    engine.Step(20);
    EXPECT_EQ(host->count("CanShowVideo"), 2u);
    eng::Time::setTimeScale(1);
    // The poll had just fired before the pause, so a full eight frames are needed. Had the 20
    // paused frames counted, more than one call would show up here.
    engine.Step(8);
    EXPECT_EQ(host->count("CanShowVideo"), 3u);
    // A failing readiness call ends that frame's poll only (logged by the engine).
    host->fail("CanShowVideo", "no video service");
    eng::LogCapture log;
    engine.Step(8);
    EXPECT_TRUE(log.contains("no video service"));
}

TEST_F(HostBridgeTest, VideoRewardOnlyAfterAVideoTheGameAskedFor) {
    MyEnvironment& e = env();
    receiver();
    eng::LogCapture log;
    message("onVideoCompleted");
    EXPECT_EQ(e.Diamond(), 10);
    EXPECT_TRUE(log.contains("onVideoCompleted with no video asked for; nothing paid"));
    testAndroid::ShowVideo();
    restart();  // the video was asked for before the game went down
    engine.NewScene("Main");
    receiver();
    message("onVideoCompleted");
    message("onVideoCompleted");  // one reward per video
    // 10 + 2: the refused message at the start did not use up the higher reward for the day's
    // first video. The balance is read through env() again because e was taken before the restart.
    EXPECT_EQ(env().Diamond(), 12);
    // A video the host could not start asked nothing.
    host->fail("ShowVideo", "no video service");
    EXPECT_THROW(testAndroid::ShowVideo(), eng::HostError);
    message("onVideoCompleted");
    EXPECT_EQ(env().Diamond(), 12);
}

TEST_F(HostBridgeTest, LifecycleReceiverRaisesOnlyWithSubscribers) {
    using Qv::Platforms::TarnelHandler;
    auto* t = (new eng::GameObject("_Tarnel"))->AddComponent<TarnelHandler>();
    std::vector<int> handled, bought;
    eng::LogCapture log;
    eng::ScriptedHost::inject("_Tarnel", "Handle", "nonsense");  // no subscriber: not even looked at
    engine.Step(1);
    EXPECT_FALSE(log.contains("nonsense"));
    t->onHandle.add(this, [&](TarnelHandler::Message m) { handled.push_back(static_cast<int>(m)); });
    t->onPurchaseSuccess.add(this, [&](int id) { bought.push_back(id); });
    // The four messages are queued and delivered in order within one frame. Names are
    // case-sensitive: "onpause" is logged and skipped, and the messages after it still arrive.
    for (const char* m : {"onCreate", "onPause", "onpause", "onFullScreenClosed"})
        eng::ScriptedHost::inject("_Tarnel", "Handle", m);
    eng::ScriptedHost::inject("_Tarnel", "PurchaseSuccess", "5");
    // The text is logged before it is parsed, so "x" appears in the log although no subscriber is
    // called for it.
    eng::ScriptedHost::inject("_Tarnel", "PurchaseSuccess", "x");
    engine.Step(1);
    EXPECT_EQ(handled, (std::vector<int>{0, 3, 6}));
    EXPECT_TRUE(log.contains("\"onpause\" is no lifecycle message"));
    EXPECT_EQ(bought, (std::vector<int>{5}));
    EXPECT_TRUE(log.contains("TarnelHandler PurchaseSuccess.........................................:5"));
    EXPECT_TRUE(log.contains("TarnelHandler PurchaseSuccess.........................................:x"));
    EXPECT_TRUE(log.contains("\"x\" is no whole number"));
    // Called directly, the lookup throws on an unknown name; the same failure in a delivered
    // message ends up in the log.
    EXPECT_THROW(TarnelHandler::GetMessage("OnCreate"), std::invalid_argument);
    // Clear() drops the subscribers, so the valid "onStop" that follows leaves the list at three
    // entries.
    t->Clear();
    eng::ScriptedHost::inject("_Tarnel", "Handle", "onStop");
    engine.Step(1);
    EXPECT_EQ(handled.size(), 3u);
}

TEST_F(HostBridgeTest, PlatformFacadeIsGuardedAndIgnoresAdFree) {
    // The switch is on from the start, yet showAds still goes out: this facade does not have the
    // gate that testAndroid has.
    env().ChangeAddFree();
    eng::LogCapture log;
    Platform::ShowAds();
    EXPECT_EQ(host->count("showAds"), 1u);
    EXPECT_TRUE(Platform::IsFullScreenSmallIsShowing());
    host->fail("isFullScreenSmallIsShowing", "host gone");
    EXPECT_FALSE(Platform::IsFullScreenSmallIsShowing());
    EXPECT_TRUE(log.contains("host gone,\n File:"));
    bool loggedFirst = false;
    // Looks at the log from inside the host call, which proves that the line is written before the
    // call and not after it.
    host->answerWith("showFeatureviewRect", [&](const eng::HostValue&) {
        loggedFirst = log.contains("ShowFeatureviewRect");
        return eng::HostValue{};
    });
    Platform::ShowFeatureviewRect(Platform::LAND_BOTTOM_LEFT);
    EXPECT_TRUE(loggedFirst);
    EXPECT_EQ(host->calls().back().arg, eng::HostValue(int32_t{2}));
    host->fail("purchase");
    Platform::Purchase(3);  // swallowed
    Qv::Platforms::AppHelper::Rate("com.example.game");
    EXPECT_EQ(host->calls().back().arg, eng::HostValue(std::string("com.example.game")));
    host->fail("moreGames");
    EXPECT_THROW(Qv::Platforms::AppHelper::MoreGames(), eng::HostError);
}

TEST_F(HostBridgeTest, DeviceTierRule) {
    struct Case {
        std::optional<int> version;  // none: the host call fails
        int width, height;
        bool high;
    };
    // Version 12 is high on a screen of any size listed, even 320x240. Below that, the width must
    // exceed 854 and the height 480: 855x481 passes, while 854x1000 and 855x480 each miss one
    // bound. A failed version call counts as version 10, so the screen decides.
    const Case cases[] = {
        {12, 320, 240, true},   {11, 854, 1000, false}, {11, 855, 480, false}, {11, 855, 481, true},
        {std::nullopt, 1280, 720, true}, {std::nullopt, 800, 480, false}, {10, 2000, 481, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.version.value_or(-1)) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        restart();
        if (c.version) host->answer("getAndroidVersion", int32_t{*c.version});
        else host->fail("getAndroidVersion", "no such method");
        int w = c.width, h = c.height;
        // The lambda holds w and h by reference, so a second reading of the screen would see the
        // sizes that are changed further down.
        SysInfoManager::setScreenSize([&] { return std::pair{w, h}; });
        eng::LogCapture log;
        EXPECT_EQ(SysInfoManager::SysLevelHigh(), c.high);
        EXPECT_EQ(Qv::Device::SysInfoManager::SysLevelHigh(), c.high);  // one answer for one device
        EXPECT_EQ(env().getHigh(), c.high);
        EXPECT_EQ(AndroidManager::GetInstance().androidVersion, c.version.value_or(10));
        EXPECT_EQ(log.contains("no such method"), !c.version.has_value());
        // Read once: a later screen change does not move the tier.
        w = c.high ? 100 : 4000;
        h = c.high ? 100 : 4000;
        EXPECT_EQ(SysInfoManager::SysLevelHigh(), c.high);
    }
    restart();
    host->answer("getAndroidVersion", int32_t{11});
    EXPECT_FALSE(AndroidManager::GetInstance().largeThan23());
    host->answer("getAndroidVersion", int32_t{23});
    EXPECT_FALSE(AndroidManager::GetInstance().largeThan23());  // asked once per process
}

TEST_F(HostBridgeTest, TierForcedAtLaunchWinsOverTheDevice) {
    // A high-tier device started with --tier low, and the other way round.
    for (auto [forced, version, high] : {std::tuple{"low", 12, false}, std::tuple{"high", 10, true}}) {
        SCOPED_TRACE(forced);
        restart();
        host->answer("getAndroidVersion", int32_t{version});
        SysInfoManager::setScreenSize([] { return std::pair{320, 240}; });
        eng::LaunchOptions::Set("tier", forced);
        EXPECT_EQ(SysInfoManager::SysLevelHigh(), high);
        EXPECT_EQ(env().getHigh(), high);
        eng::LaunchOptions::Clear();
    }
}

}  // namespace
