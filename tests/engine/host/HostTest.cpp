/*
 * Exercises the link between the game and the platform it runs on, in both directions. Calls go
 * out through static Host functions to whichever host is installed; messages come back through a
 * queue that the engine empties when it steps, finding the receiver by object and method name. The
 * installed host, the clock, the queue and the list of received messages outlive a test, so the
 * fixture resets them. A test therefore sends or triggers something, steps the engine, and then
 * reads what arrived.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostMessageModule.h"
#include "engine/host/HostMessages.h"
#include "engine/host/ScriptedHost.h"

namespace {

using eng::Host;
using eng::HostError;
using eng::HostValue;

struct Received {
    std::string object, method;
    // Empty when the message carried no text, which keeps that case apart from an empty string.
    std::optional<std::string> arg;
};
// One list for all recorders, so that the order of delivery across different objects can be
// checked.
std::vector<Received> g_received;

// A receiver that records, and can throw or post during delivery.
class MessageRecorder : public eng::Component {
    ENG_OBJECT(MessageRecorder, eng::Component)
    void first(const eng::MessageArg& a) { record("first", a); }
    // Records before it throws, so a test can see that the message arrived as well as that the
    // error was contained.
    void boom() {
        record("boom", {});
        throw std::runtime_error("receiver failed");
    }
    // Posts to its own object while messages are being delivered. The new one has to wait for the
    // next frame, or a receiver that keeps posting to itself could hold a frame forever.
    void again() {
        record("again", {});
        eng::HostMessages::post(gameObject()->name(), "later");
    }
    void later() { record("later", {}); }
    // This and the next method bear the names the desktop host sends to its configured receiver.
    void Purchase(const eng::MessageArg& a) { record("Purchase", a); }
    void onVideoCompleted() { record("onVideoCompleted", {}); }

private:
    void record(const char* method, const eng::MessageArg& a) {
        // The pointer form of any_cast gives null instead of throwing when the argument is absent
        // or of another type, and null is stored as no argument.
        const auto* text = std::any_cast<std::string>(&a);
        g_received.push_back({gameObject()->name(), method, text ? std::optional(*text) : std::nullopt});
    }
};

}  // namespace

// Delivery finds methods by these names. A name that is not listed, such as "unknown", is logged
// as having reached no receiver.
ENG_REGISTER(MessageRecorder) {
    ENG_METHOD(first);
    ENG_METHOD(boom);
    ENG_METHOD(again);
    ENG_METHOD(later);
    ENG_METHOD(Purchase);
    ENG_METHOD(onVideoCompleted);
}

namespace {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_received.clear();
        eng::HostMessages::clear();
        // Two objects with the same component show that a message goes to the object it names and
        // not to every receiver.
        for (const char* name : {"A", "B"}) (new eng::GameObject(name))->AddComponent<MessageRecorder>();
        // Delivers the queue during a step; without this module the posted messages would stay
        // pending.
        engine.AddModule(std::make_unique<eng::HostMessageModule>());
    }
    void TearDown() override {
        eng::HostMessages::clear();
        // Leaves no host behind, which the test that expects a call without a host to throw
        // depends on.
        Host::install(nullptr);
        eng::WallClock::install(nullptr);
    }
    eng::Engine engine;
    std::vector<Received>& log_ = g_received;
};

TEST_F(HostTest, CallsFailWithoutAHostOrWithTheWrongResultType) {
    // With nothing installed a call throws, so a missing host cannot be mistaken for an answer of
    // 0.
    EXPECT_THROW(Host::callInt("getTime"), HostError);
    auto host = std::make_shared<eng::ScriptedHost>();
    Host::install(host);
    // The type is spelled out because an answer is matched by type as well as name: read as an int
    // it succeeds, read as a bool it throws.
    host->answer("getTime", int32_t{20260501});
    host->answer("getDeviceId", std::string("abc"));
    host->fail("getAndroidVersion", "no such method");
    EXPECT_EQ(Host::callInt("getTime"), 20260501);
    EXPECT_EQ(Host::callString("getDeviceId"), "abc");
    EXPECT_THROW(Host::callBool("getTime"), HostError);
    EXPECT_THROW(Host::callInt("getAndroidVersion"), HostError);
    Host::callVoid("showAds");  // unscripted: nothing back, no failure
    Host::callVoid("purchase", int32_t{3});
    // In strict mode a call without a scripted answer fails, where before it simply returned
    // nothing.
    host->setStrict(true);
    EXPECT_THROW(Host::callVoid("hideAds"), HostError);
    // Failed calls are logged too. The seven are getTime, getDeviceId, getTime read as a bool,
    // getAndroidVersion, showAds, purchase and hideAds; the call made before the install reached
    // no host. Index 5 is therefore the purchase.
    ASSERT_EQ(host->calls().size(), 7u);
    EXPECT_EQ(host->calls()[5].arg, HostValue(int32_t{3}));
    EXPECT_EQ(host->count("getTime"), 2u);

    // Unrecorded calls are answered alike and leave the log as it was.
    host->setRecording(false);
    EXPECT_EQ(Host::callInt("getTime"), 20260501);
    EXPECT_THROW(Host::callVoid("hideAds"), HostError);
    EXPECT_EQ(host->calls().size(), 7u);
    host->setRecording(true);
    Host::callInt("getTime");
    // Two from before, none while recording was off, and one after it: 3.
    EXPECT_EQ(host->count("getTime"), 3u);
}

TEST_F(HostTest, MessagesAreDeliveredInOrderAtTheFrameStartAndFailuresStayLocal) {
    eng::LogCapture capture;
    eng::ScriptedHost::inject("A", "first", "1");
    eng::ScriptedHost::inject("B", "boom");
    eng::ScriptedHost::inject("Nobody", "lost");
    eng::ScriptedHost::inject("A", "unknown");
    eng::ScriptedHost::inject("A", "again");
    // All five are queued, even those nobody can receive, because the receiver is looked up on
    // delivery.
    EXPECT_EQ(eng::HostMessages::pending(), 5u);
    EXPECT_TRUE(log_.empty());  // nothing before the frame
    engine.Step(1);
    // Three of the five arrive: first, boom and again. The exception from boom and the two
    // undeliverable messages do not stop the ones behind them.
    ASSERT_EQ(log_.size(), 3u);
    EXPECT_EQ(log_[0].method, "first");
    EXPECT_EQ(log_[0].arg, "1");
    EXPECT_EQ(log_[1].object, "B");
    EXPECT_EQ(log_[2].method, "again");
    EXPECT_TRUE(capture.contains("receiver failed"));
    EXPECT_TRUE(capture.contains("\"lost\" to \"Nobody\" reached no receiver"));
    EXPECT_TRUE(capture.contains("\"unknown\" to \"A\" reached no receiver"));
    // Posted while delivering: waits for the next frame.
    EXPECT_EQ(eng::HostMessages::pending(), 1u);
    engine.Step(1);
    EXPECT_EQ(log_.back().method, "later");
}

// A message's names come from outside: in the log they stay on one line, cut.
TEST_F(HostTest, AnUndeliveredMessageIsLoggedOnOneShortLine) {
    const auto file = eng::Paths::dataDir() / "host-test.log";
    std::filesystem::remove(file);
    eng::Log::openFile(file.string());
    // The object name holds a line break that would otherwise start a second, made-up log entry.
    // The method name starts with an escape byte, which a terminal could act on, and goes on for
    // 1,048,576 letters.
    eng::ScriptedHost::inject("Nobody\n[E Prefs] forged", "\x1b[31m" + std::string(1 << 20, 'm'));
    engine.Step(1);
    // Points the log away from the file before the test reads and removes it.
    eng::Log::openFile("");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 4200u);
    EXPECT_NE(lines[0].find("more bytes cut"), std::string::npos);
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
}

// A presenter that records what it was asked to show and lets the test act as the
// player.
class FakePresenter : public eng::HostPresenter {
public:
    void showPlaceholder(const std::string& title) override { shown.push_back(title); }
    void hidePlaceholder(const std::string& title) override { hidden.push_back(title); }
    // True only while the title is the last one shown and nothing has been hidden yet. One hide is
    // enough to end it, so the later feature view is checked through shown instead.
    bool placeholderShowing(const std::string& title) const override {
        return !shown.empty() && shown.back() == title && hidden.empty();
    }
    // Keeps the callback and starts no timer; the test ends the countdown itself by calling
    // finish.
    void showCountdown(const std::string&, int seconds, std::function<void()> done) override {
        countdownSeconds = seconds;
        finish = std::move(done);
    }
    // Opening the dialog confirms nothing. The purchase goes ahead only when the test calls
    // confirm.
    void showStoreDialog(const std::string& pack, const std::string& price, std::function<void()> ok) override {
        dialogs.push_back(pack + " " + price);
        confirm = std::move(ok);
    }
    std::vector<std::string> shown, hidden, dialogs;
    int countdownSeconds = 0;
    std::function<void()> finish, confirm;
};

TEST_F(HostTest, DesktopHostAnswersLikeThePhoneHost) {
    // A fixed clock makes the date answer predictable: 5 January 2026 becomes 2026 * 10000 + 1 *
    // 100 + 5 = 20260105.
    eng::WallClock::install(std::make_shared<eng::ManualWallClock>(eng::DateTime{2026, 1, 5, 10, 0, 0}));
    eng::DesktopHost::Config config;
    // Must name an object that has a recorder, as the host's messages are addressed to it.
    config.receiver = "A";
    config.products[3] = {"120 diamonds", "$9.99"};
    auto presenter = std::make_shared<FakePresenter>();
    auto host = std::make_shared<eng::DesktopHost>(config, presenter);
    Host::install(host);

    EXPECT_EQ(Host::callInt("getTime"), 20260105);
    EXPECT_EQ(Host::callInt("getAndroidVersion"), 12);
    EXPECT_TRUE(Host::callBool("CanShowVideo"));
    // A name this host does not know throws, unlike an unscripted call to a scripted host that is
    // not strict.
    EXPECT_THROW(Host::callVoid("sendMoney"), HostError);

    Host::callVoid("showAds");
    EXPECT_TRUE(Host::callBool("isFullScreenSmallIsShowing"));
    Host::callVoid("hideAds");
    EXPECT_FALSE(Host::callBool("isFullScreenSmallIsShowing"));
    Host::callVoid("showFeatureviewRect", int32_t{1});
    EXPECT_EQ(presenter->shown.back(), "Feature view");

    // A purchase sends "Purchase" only once the player confirms.
    Host::callVoid("purchase", int32_t{3});
    ASSERT_EQ(presenter->dialogs, std::vector<std::string>{"120 diamonds $9.99"});
    EXPECT_EQ(eng::HostMessages::pending(), 0u);
    presenter->confirm();
    Host::callVoid("purchase", int32_t{9});  // unknown product: no dialog
    EXPECT_EQ(presenter->dialogs.size(), 1u);

    Host::callVoid("ShowVideo");
    EXPECT_EQ(presenter->countdownSeconds, 5);
    presenter->finish();
    // Both messages wait in the queue until this step and arrive in the order the callbacks ran:
    // the purchase, then the video. The product number comes back as text.
    engine.Step(1);
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0].method, "Purchase");
    EXPECT_EQ(log_[0].arg, "3");
    EXPECT_EQ(log_[1].method, "onVideoCompleted");

    eng::LogCapture capture;
    Host::callVoid("rate");
    Host::callVoid("Notification", true);
    EXPECT_TRUE(capture.contains("Notification true"));

    config.offline = true;
    Host::install(std::make_shared<eng::DesktopHost>(config));
    // Offline there is no date to give, and a negative number cannot be confused with one.
    EXPECT_LT(Host::callInt("getTime"), 0);
    EXPECT_FALSE(Host::callBool("CanShowVideo"));
    Host::callVoid("purchase", int32_t{3});  // no window: nothing offered, nothing sent
    EXPECT_EQ(eng::HostMessages::pending(), 0u);
}

TEST_F(HostTest, DesktopDeviceIdIsMadeOnceAndKept) {
    auto file = eng::Paths::dataDir() / eng::DesktopHost::kDeviceIdFile;
    // Starts without a stored id, so the first call has to make one.
    std::filesystem::remove(file);
    Host::install(std::make_shared<eng::DesktopHost>(eng::DesktopHost::Config{}));
    std::string id = Host::callString("getDeviceId");
    EXPECT_EQ(id.size(), 32u);
    // A new host gives the same id, so the id outlives the object that created it.
    Host::install(std::make_shared<eng::DesktopHost>(eng::DesktopHost::Config{}));
    EXPECT_EQ(Host::callString("getDeviceId"), id);
    // Replaces the stored id under a host that has already answered. The next call gives a
    // different id, so the file is read again and unusable content is replaced; the new id is then
    // kept in turn.
    std::ofstream(file) << "garbage";
    std::string fresh = Host::callString("getDeviceId");
    EXPECT_NE(fresh, id);
    EXPECT_EQ(Host::callString("getDeviceId"), fresh);
    std::filesystem::remove(file);
}

}  // namespace
