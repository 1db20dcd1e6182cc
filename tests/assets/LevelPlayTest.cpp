// Every level of the four scenes is finished within its target time by the
// automated player, with the first character, from the first touch: the levels as
// shipped, in the real level scene with its HUD.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/AutoPlayer.h"

namespace {

struct LevelCase {
    int scene;
    int level;
};

std::string Name(const ::testing::TestParamInfo<LevelCase>& info) {
    return "Scene" + std::to_string(info.param.scene) + "_Level" + std::to_string(info.param.level);
}

std::vector<LevelCase> AllLevels() {
    std::vector<LevelCase> out;
    for (int s = 1; s <= 4; ++s)
        for (int l = 1; l <= 10; ++l) out.push_back({s, l});
    return out;
}

// Keeps the log's warnings and errors, shown when a level is not finished.
class LevelPlayTest : public ProfileTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        sink_ = eng::Log::addSink([this](const eng::LogLine& l) {
            if (l.level != eng::LogLevel::Info && log_.size() < 4000) log_ += l.tag + ": " + l.text + "\n";
        });
    }
    void TearDown() override {
        eng::Log::removeSink(sink_);
        ProfileTest::TearDown();
    }
    std::string log_;
    int sink_ = 0;
};

TEST_P(LevelPlayTest, AutoPlayerFinishesWithinTargetTime) {
    host->answer("isFullScreenSmallIsShowing", false);
    env().setScene(GetParam().scene);
    env().setLv(GetParam().level);
    env().setCharacter(1);
    eng::HeadlessRunner run;
    ASSERT_TRUE(run.LoadScene("Playing"));
    run.Step(10);  // the markers register and are sorted on the seventh frame
    GameController* g = GameController::instance.get();
    ASSERT_TRUE(g) << run.Summary();
    ASSERT_TRUE(g->l) << "no level record";
    ASSERT_TRUE(g->playerController) << log_;
    const int target = g->current_time;
    EXPECT_EQ(target, g->l->target_time);

    AutoPlayer player(run.engine());
    if (std::getenv("TD_AUTOPLAY_TRACE")) player.trace = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    AutoPlayer::Result r = player.Play(static_cast<float>(target));
    EXPECT_TRUE(r.won) << r.why << " at x = " << g->playerController->transform()->position().x << " after "
                       << r.seconds << " s, " << r.deaths << " deaths, " << r.knockdowns << " knock-downs\n"
                       << log_;
    EXPECT_LE(r.seconds, static_cast<float>(target));
    RecordProperty("seconds", std::to_string(r.seconds));
}

INSTANTIATE_TEST_SUITE_P(AllScenes, LevelPlayTest, ::testing::ValuesIn(AllLevels()), Name);

}  // namespace
