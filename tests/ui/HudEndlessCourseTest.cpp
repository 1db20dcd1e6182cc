// The real "Endless" scene over the test level's bodies: the course starts from the
// scene's start area and the HUD shows the distance.
#include <gtest/gtest.h>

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

}  // namespace
