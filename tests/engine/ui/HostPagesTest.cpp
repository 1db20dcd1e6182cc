// The desktop host's pages in the toolkit: store dialogs and the video countdown,
// drawn above the game's own screen, and the adverts' corner notices, which take
// nothing from it.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostMessages.h"
#include "engine/ui/HostPage.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiHostPresenter.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Host;
using eng::HostMessages;
using eng::ui::UiDriver;

// Installs a desktop host that draws through the toolkit, with game buttons placed beneath its
// pages. Tests call the host by method name, step the engine, and then look at the presenter's
// pages and notices, the queued messages and the count of clicks that reached the game.
class HostPagesTest : public uitest::UiFixture {
protected:
    // Shared with the installed host, so tests can inspect the pages and notices that host calls
    // open.
    std::shared_ptr<eng::ui::UiHostPresenter> presenter = std::make_shared<eng::ui::UiHostPresenter>();
    int gameClicks = 0;

    void SetUp() override {
        UiFixture::SetUp();
        // The message queue is not part of the fixture; leftovers would upset the pending counts.
        HostMessages::clear();
        eng::DesktopHost::Config config;
        config.videoSeconds = 3;
        // Only product 4 exists. Other numbers give an empty result, which the host must treat as
        // nothing to sell.
        config.lookup = [](int n) -> std::optional<eng::DesktopHost::Product> {
            if (n == 4) return eng::DesktopHost::Product{"400 diamonds", "$9.99"};
            return std::nullopt;
        };
        Host::install(std::make_shared<eng::DesktopHost>(config, presenter));
        // A game button right under the pages' buttons.
        for (const char* name : {"GameButtonLeft", "GameButtonRight"}) {
            // Character 10 is the first one after "GameButton", so 'L' puts the button at x -150
            // and 'R' at 150.
            Widget(name, {name[10] == 'L' ? -150.0f : 150.0f, -150, 0}, 300, 120);
            eng::ui::UIEventListener::Get(eng::GameObject::Find(name))->onClick.Add([this](eng::GameObject*) {
                ++gameClicks;
            });
        }
        engine.Step(1);
    }
    void TearDown() override {
        // The host and the time scale are global. Without this reset, a later test would find this
        // presenter still installed, or time stopped by a test that set the scale to 0.
        Host::install(nullptr);
        HostMessages::clear();
        eng::Time::setTimeScale(1);
    }
    // Empty when no page is open, so tests check it before reading the text. The path holds
    // "(Clone)" because pages are instances of a template.
    std::optional<std::string> Body() { return UiDriver::LabelText("HostPage(Clone)/Body"); }
};

TEST_F(HostPagesTest, StoreDialogSendsPurchaseOnlyWhenConfirmed) {
    Host::callVoid("purchase", int32_t{4});
    engine.Step(1);
    ASSERT_EQ(presenter->pages().size(), 1u);
    ASSERT_TRUE(Body());
    EXPECT_NE(Body()->find("400 diamonds"), std::string::npos);
    EXPECT_NE(Body()->find("$9.99"), std::string::npos);
    EXPECT_EQ(UiDriver::LabelText("HostPage(Clone)/Confirm/Label"), "Buy");

    ASSERT_TRUE(UiDriver::Click("HostPage(Clone)/Close")) << UiDriver::lastError();
    engine.Step(1);
    EXPECT_TRUE(presenter->pages().empty());
    // Closing the dialog must leave the queue empty, so the single message counted further down
    // comes from the confirmed purchase.
    EXPECT_EQ(HostMessages::pending(), 0u);

    Host::callVoid("purchase", int32_t{4});
    engine.Step(1);
    ASSERT_TRUE(UiDriver::Click("HostPage(Clone)/Confirm")) << UiDriver::lastError();
    // Counted before the next step, which shows that the click itself queues the message.
    EXPECT_EQ(HostMessages::pending(), 1u);
    engine.Step(1);
    EXPECT_TRUE(presenter->pages().empty());
    // The page took both presses; the game's buttons under it heard nothing.
    EXPECT_EQ(gameClicks, 0);

    // An unknown product opens nothing.
    Host::callVoid("purchase", int32_t{9});
    engine.Step(1);
    EXPECT_TRUE(presenter->pages().empty());
}

TEST_F(HostPagesTest, VideoCountsDownOnRealTimeThenReportsCompletion) {
    eng::Time::setTimeScale(0);  // the game pauses while the video plays
    Host::callVoid("ShowVideo");
    engine.Step(1);
    ASSERT_EQ(presenter->pages().size(), 1u);
    // After one step of 0.02 s, 2.98 s remain and the page says 3; after 61 steps, 1.78 s remain
    // and it says 2. Cutting off the fraction would show one less each time.
    EXPECT_NE(Body()->find("Ends in 3 s"), std::string::npos) << *Body();
    // Neither button is offered during the video, so it cannot be confirmed or closed early.
    EXPECT_FALSE(UiDriver::IsShown("HostPage(Clone)/Confirm"));
    EXPECT_FALSE(UiDriver::IsShown("HostPage(Clone)/Close"));
    engine.Step(60);  // 1.2 s
    EXPECT_NE(Body()->find("Ends in 2 s"), std::string::npos) << *Body();
    EXPECT_EQ(HostMessages::pending(), 0u);
    // Brings the total to 161 steps or 3.22 s, beyond the configured 3 s. The page closes itself
    // and leaves one message.
    engine.Step(100);  // past 3 s
    EXPECT_TRUE(presenter->pages().empty());
    EXPECT_EQ(HostMessages::pending(), 1u);
}

TEST_F(HostPagesTest, AdvertsAreCornerNoticesThatFadeByThemselves) {
    EXPECT_FALSE(Host::callBool("isFullScreenSmallIsShowing"));
    Host::callVoid("showAds");
    Host::callVoid("showAds");  // one notice per placement
    Host::callVoid("showFeatureviewRect", int32_t{1});
    engine.Step(1);
    EXPECT_TRUE(presenter->pages().empty());
    // Three calls give two notices: the repeated advert counts once, and the feature view has its
    // own placement.
    ASSERT_EQ(presenter->notices().size(), 2u);
    EXPECT_TRUE(Host::callBool("isFullScreenSmallIsShowing"));
    auto text = UiDriver::LabelText("HostNotice(Clone)/Box/Label");
    ASSERT_TRUE(text);
    // A match at position 0 means that the text begins with "Advert".
    EXPECT_EQ(text->rfind("Advert", 0), 0u) << *text;

    // The host hides a placement at once.
    Host::callVoid("hideFeatureview");
    engine.Step(1);
    // The notice left over is the advert's, since the host still reports it as showing.
    ASSERT_EQ(presenter->notices().size(), 1u);
    EXPECT_TRUE(Host::callBool("isFullScreenSmallIsShowing"));

    // The advert's notice fades on real time, even in a paused game, and is gone after 3.5 s.
    eng::Time::setTimeScale(0);
    // Two steps have already passed, so this ends at 142 steps or 2.84 s, and the 40 after it at
    // 3.64 s, on either side of the 3.5 s limit.
    engine.Step(140);  // 2.8 s: fading
    ASSERT_EQ(presenter->notices().size(), 1u);
    EXPECT_TRUE(UiDriver::IsShown("HostNotice(Clone)/Box"));
    engine.Step(40);  // 3.6 s
    EXPECT_TRUE(presenter->notices().empty());
    EXPECT_FALSE(Host::callBool("isFullScreenSmallIsShowing"));
}

TEST_F(HostPagesTest, NoAdvertOrFeatureViewTakesAClickMeantForTheGame) {
    // Game buttons under the notices' corner and across the screen.
    const eng::Vector3 spots[] = {{-500, -330, 0}, {-400, -290, 0}, {0, 0, 0}, {500, 300, 0}};
    for (size_t i = 0; i < std::size(spots); ++i) {
        const std::string name = "Spot" + std::to_string(i);
        Widget(name, spots[i], 200, 100);
        eng::ui::UIEventListener::Get(eng::GameObject::Find(name))->onClick.Add([this](eng::GameObject*) {
            ++gameClicks;
        });
    }
    for (const char* method : {"showAds", "showExitAds", "showFeatureview"}) Host::callVoid(method);
    Host::callVoid("showFeatureviewRect", int32_t{2});
    engine.Step(2);
    // Four calls leave three notices, so two of them share a placement.
    ASSERT_EQ(presenter->notices().size(), 3u);
    for (size_t i = 0; i < std::size(spots); ++i) {
        SCOPED_TRACE(i);
        UiDriver::ClickAt(Px(spots[i].x, spots[i].y));
        engine.Step(2);
        // The count must grow by exactly one per click, so a swallowed click fails at its own
        // spot. The first two buttons overlap, but they raise the same counter, so it does not
        // matter which one takes the click.
        EXPECT_EQ(gameClicks, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(presenter->notices().size(), 3u);  // clicks do not close them either
}

TEST_F(HostPagesTest, MissingTemplateShowsNothingAndSaysSo) {
    auto missing = std::make_shared<eng::ui::UiHostPresenter>("UI/NoSuchPage");
    eng::LogCapture log;
    // Called directly, as the installed host uses the other presenter. A template that cannot be
    // found must not throw: it opens no page, and the log names the path.
    missing->showStoreDialog("pack", "$1", [] {});
    EXPECT_TRUE(missing->pages().empty());
    EXPECT_TRUE(log.contains("UI/NoSuchPage"));
}

}  // namespace
