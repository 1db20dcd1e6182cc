// Touches on the HUD's buttons through the real "Playing" scene: the toolkit takes
// them, the runner never sees them; a touch beside the buttons still steers.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/UiDriver.h"
#include "level/runner/FingerListenner.h"
#include "tests/ui/HudFixture.h"

namespace {

class HudTouchTest : public HudTest {
protected:
    eng::Vector2 PointOf(const std::string& name) {
        eng::GameObject* g = eng::ui::UiDriver::FindClickable(name);
        EXPECT_TRUE(g) << name;
        auto p = g ? eng::ui::UiDriver::ScreenPointOf(*g) : std::nullopt;
        EXPECT_TRUE(p) << name;
        return p.value_or(eng::Vector2{0, 0});
    }
    FingerListenner& fingers() { return *game()->f; }
};

TEST_F(HudTouchTest, TapsOnHudButtonsNeverReachTheRunner) {
    Open("Playing");
    Touch();
    run().Step(2);
    ASSERT_TRUE(game()->gamestart);
    ThirdPersonController& r = *runner();

    // The pause button: the settings page opens, and the runner neither jumps nor
    // takes the finger for its movement pad, whichever half the button is on.
    const eng::Vector2 pause = PointOf("Pause");
    run().Tap(pause, 1);
    run().Step(1);
    EXPECT_TRUE(Shown("Resume_Button"));
    EXPECT_EQ(r.lastJumpButtonTime, -10);
    EXPECT_EQ(r.lastJumpTime, -1) << "no jump so far";
    EXPECT_EQ(fingers().count, FingerListenner::kNone);
    // Its page's own buttons are HUD too.
    run().Tap(PointOf("Resume_Button"), 1);
    run().Step(1);
    EXPECT_FALSE(Shown("Resume_Button"));
    EXPECT_EQ(r.lastJumpButtonTime, -10);
    EXPECT_EQ(fingers().count, FingerListenner::kNone);

    // The booster button, on the other side.
    run().Tap(PointOf("daoju"), 1);
    run().Step(1);
    EXPECT_EQ(r.lastJumpButtonTime, -10);
    EXPECT_EQ(r.lastJumpTime, -1);
    EXPECT_EQ(fingers().count, FingerListenner::kNone);

    // Beside the buttons, the jump half jumps.
    const float before = eng::Time::time();
    run().Tap(fingers().onJumpHalf(1000) ? eng::Vector2{1000, 360} : eng::Vector2{280, 360}, 1);
    EXPECT_GE(r.lastJumpTime, before) << "the runner jumped";
}

}  // namespace
