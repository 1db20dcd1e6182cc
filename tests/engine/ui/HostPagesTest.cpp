// The desktop host's pages in the toolkit: store dialogs, the video countdown and
// placeholder adverts, drawn above the game's own screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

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

class HostPagesTest : public uitest::UiFixture {
protected:
    std::shared_ptr<eng::ui::UiHostPresenter> presenter = std::make_shared<eng::ui::UiHostPresenter>();
    int gameClicks = 0;

    void SetUp() override {
        UiFixture::SetUp();
        HostMessages::clear();
        eng::DesktopHost::Config config;
        config.videoSeconds = 3;
        config.lookup = [](int n) -> std::optional<eng::DesktopHost::Product> {
            if (n == 4) return eng::DesktopHost::Product{"400 diamonds", "$9.99"};
            return std::nullopt;
        };
        Host::install(std::make_shared<eng::DesktopHost>(config, presenter));
        // A game button right under the pages' buttons.
        for (const char* name : {"GameButtonLeft", "GameButtonRight"}) {
            Widget(name, {name[10] == 'L' ? -150.0f : 150.0f, -150, 0}, 300, 120);
            eng::ui::UIEventListener::Get(eng::GameObject::Find(name))->onClick.Add([this](eng::GameObject*) {
                ++gameClicks;
            });
        }
        engine.Step(1);
    }
    void TearDown() override {
        Host::install(nullptr);
        HostMessages::clear();
        eng::Time::setTimeScale(1);
    }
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
    EXPECT_EQ(HostMessages::pending(), 0u);

    Host::callVoid("purchase", int32_t{4});
    engine.Step(1);
    ASSERT_TRUE(UiDriver::Click("HostPage(Clone)/Confirm")) << UiDriver::lastError();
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
    EXPECT_NE(Body()->find("Ends in 3 s"), std::string::npos) << *Body();
    EXPECT_FALSE(UiDriver::IsShown("HostPage(Clone)/Confirm"));
    EXPECT_FALSE(UiDriver::IsShown("HostPage(Clone)/Close"));
    engine.Step(60);  // 1.2 s
    EXPECT_NE(Body()->find("Ends in 2 s"), std::string::npos) << *Body();
    EXPECT_EQ(HostMessages::pending(), 0u);
    engine.Step(100);  // past 3 s
    EXPECT_TRUE(presenter->pages().empty());
    EXPECT_EQ(HostMessages::pending(), 1u);
}

TEST_F(HostPagesTest, AdvertPlaceholderShowsUntilClosedOrHidden) {
    EXPECT_FALSE(Host::callBool("isFullScreenSmallIsShowing"));
    Host::callVoid("showAds");
    Host::callVoid("showAds");  // one page per advert
    Host::callVoid("showFeatureview");
    engine.Step(1);
    EXPECT_EQ(presenter->pages().size(), 2u);
    EXPECT_TRUE(Host::callBool("isFullScreenSmallIsShowing"));

    Host::callVoid("hideFeatureview");
    engine.Step(1);
    ASSERT_EQ(presenter->pages().size(), 1u);
    ASSERT_TRUE(UiDriver::Click("HostPage(Clone)/Close")) << UiDriver::lastError();
    engine.Step(1);
    EXPECT_FALSE(Host::callBool("isFullScreenSmallIsShowing"));
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(HostPagesTest, MissingTemplateShowsNothingAndSaysSo) {
    auto missing = std::make_shared<eng::ui::UiHostPresenter>("UI/NoSuchPage");
    eng::LogCapture log;
    missing->showStoreDialog("pack", "$1", [] {});
    EXPECT_TRUE(missing->pages().empty());
    EXPECT_TRUE(log.contains("UI/NoSuchPage"));
}

}  // namespace
