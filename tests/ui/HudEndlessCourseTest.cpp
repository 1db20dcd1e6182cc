// The real "Endless" scene over the test level's bodies: the course starts from the
// scene's start area and the HUD shows the distance.
#include <gtest/gtest.h>

#include <string>

#include "level/endless/EndlessManager.h"
#include "tests/ui/HudFixture.h"

namespace {

class HudEndlessCourseTest : public HudTest {};

TEST_F(HudEndlessCourseTest, TheCourseStartsBehindTheStartAreaAndTheHudShowsTheMetres) {
    Open("Endless");
    EndlessManager* manager = game()->endless_manager.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->lv);
    ASSERT_EQ(manager->lv->transform()->childCount(), 1);
    eng::Transform* first = manager->lv->transform()->GetChild(0);
    EXPECT_EQ(first->gameObject()->name(), "0");
    EXPECT_FLOAT_EQ(first->position().x, -10) << "after the 10 units of the start area";
    EXPECT_FALSE(game()->replay_switch) << "no replays in endless mode";
    ASSERT_TRUE(manager->meter) << "the scene gives the manager the HUD's distance label";
    EXPECT_EQ(manager->meter->text, "0");

    Touch();
    const float start = game()->Start_Position->position().x;
    runner()->transform()->setPosition({start - 17.5f, 1, 0});
    run().Step(1);
    EXPECT_EQ(Text("Meter"), "18m");
}

// Endless mode has no clock: the play page comes up without it (the run's time is
// counted, not shown), also when a revive brings the page back; other levels show it.
TEST_F(HudEndlessCourseTest, EndlessModeShowsNoClockWhileItsRunIsTimed) {
    for (const char* scene : {"Playing", "Endless"}) {
        SCOPED_TRACE(scene);
        const bool endless = std::string(scene) == "Endless";
        Open(scene);
        Touch();
        run().Step(8);
        ASSERT_TRUE(Shown("Pause")) << "the play page is up";
        EXPECT_EQ(Shown("TimeTecorder"), !endless);
        EXPECT_EQ(Shown("ClockIcon"), !endless) << "the clock's box goes with it";
        if (endless) {
            EXPECT_EQ(Text("Meter"), "0") << "the distance is what endless mode shows";
        }
        EXPECT_GT(game()->last_time, 1.5f) << "the run is timed all the same";
        hud()->ShowGame();
        EXPECT_EQ(Shown("TimeTecorder"), !endless);
        Close();
    }
}

}  // namespace
