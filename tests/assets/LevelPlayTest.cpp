// Every level of the four scenes is finished by the automated player, with the
// first character, from the first touch, in 35% to 80% of its target time, and that
// share rises from each level to the next through a scene: the levels as shipped,
// in the real level scene with its HUD. A naive player that
// never waits is hit (knocked down or killed) in at least half the levels of each
// of scenes 2 to 4: the obstacles stand in the runner's way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "level/GameController.h"
#include "level/effects/FireFlash.h"
#include "level/runner/SmoothFollow.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/AutoPlayer.h"

namespace {

struct LevelCase {
    int scene;
    int level;
    int last = 0;  // for a run of levels, the last one played
};

std::string Name(const ::testing::TestParamInfo<LevelCase>& info) {
    return "Scene" + std::to_string(info.param.scene) + "_Level" + std::to_string(info.param.level);
}

// Levels 1-5 and 5-10 of each scene.
std::vector<LevelCase> AllRuns() {
    std::vector<LevelCase> out;
    for (int s = 1; s <= 4; ++s) {
        out.push_back({s, 1, 5});
        out.push_back({s, 5, 10});
    }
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

    // Loads the level and returns its target time, 0 when it did not load.
    int Open(eng::HeadlessRunner& run, int scene, int level) {
        host->answer("isFullScreenSmallIsShowing", false);
        env().setScene(scene);
        env().setLv(level);
        env().setCharacter(1);
        if (!run.LoadScene("Playing")) return 0;
        run.Step(10);  // the markers register and are sorted on the seventh frame
        GameController* g = GameController::instance.get();
        if (!g || !g->l || !g->playerController) return 0;
        EXPECT_EQ(g->current_time, g->l->target_time);
        return g->current_time;
    }
};

// Runs of neighbouring levels, each played in turn: the share must rise inside a run.
// Headless runs are deterministic, so the comparison needs no tolerance. The two
// runs of a scene overlap by a level, so that every pair of neighbours is compared,
// and play 44 levels in all; each takes minutes in a sanitised build, so these cases
// have a longer timeout (tests/assets/CMakeLists.txt).
class LevelRunTest : public LevelPlayTest {};

TEST_P(LevelRunTest, AutoPlayerFinishesInARisingShareOfTheTargetTime) {
    const LevelCase& runs = GetParam();
    float previous = 0;
    for (int level = runs.level; level <= runs.last; ++level) {
        const std::string name = std::to_string(runs.scene) + "-" + std::to_string(level);
        SCOPED_TRACE("level " + name);
        log_.clear();
        eng::HeadlessRunner run;
        const int target = Open(run, runs.scene, level);
        ASSERT_GT(target, 0) << run.Summary() << log_;

        AutoPlayer player(run.engine());
        if (std::getenv("TD_AUTOPLAY_TRACE"))
            player.trace = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
        AutoPlayer::Result r = player.Play(static_cast<float>(target));
        const float share = r.seconds / static_cast<float>(target);
        const GameController* g = GameController::instance.get();
        const float x = g && g->playerController ? g->playerController->transform()->position().x : 0.0f;
        EXPECT_TRUE(r.won) << r.why << " at x = " << x << " after " << r.seconds << " s, " << r.deaths << " deaths, "
                           << r.knockdowns << " knock-downs\n"
                           << log_;
        EXPECT_GE(share, 0.35f) << "too easy a course for its target";
        EXPECT_LE(share, 0.80f) << "too long a course for its target";
        if (level > runs.level) {
            EXPECT_GT(share, previous) << "a smaller share than the level before it";
        }
        previous = share;
        std::printf("level %s: %.1f s of %d (%.1f%%), %d knock-downs, %d deaths\n", name.c_str(), r.seconds, target,
                    100 * share, r.knockdowns, r.deaths);
        RecordProperty("seconds_" + name, std::to_string(r.seconds));
    }
}

INSTANTIATE_TEST_SUITE_P(AllScenes, LevelRunTest, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Scene" + std::to_string(info.param.scene) + "_Levels" +
                                    std::to_string(info.param.level) + "to" + std::to_string(info.param.last);
                         });

class RopePlayTest : public LevelPlayTest {};

// The levels whose gaps need a rope: the automated player stands at the edge, the
// rope's end sweeps into it and catches it, carries it over the gap, and the jump
// off comes down on the far ground. Every rope of the level catches the runner once.
TEST_P(RopePlayTest, TheRopeCatchesTheRunnerAndItLandsPastTheGap) {
    eng::HeadlessRunner run;
    const int target = Open(run, GetParam().scene, GetParam().level);
    ASSERT_GT(target, 0) << run.Summary() << log_;
    // The far side of each rope's gap, found from the ground: the first ground past
    // the gap that begins after the rope's hook.
    std::vector<float> farSides;
    for (eng::GameObject* root : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
        root->VisitHierarchy(false, [&](eng::GameObject& o) {
            if (o.name() != "RopeSwing" || !o.GetComponent("SceneTrigger")) return true;
            const float hook = o.transform()->position().x;
            bool inGap = false;
            for (float x = hook + 3; x > hook - 8; x -= 0.05f) {
                eng::RaycastHit hit;
                const bool ground =
                    eng::Physics::Raycast({x, 3, 0}, {0, -1, 0}, hit, 6, ThirdPersonController::kGroundMask);
                if (!ground) inGap = true;
                if (ground && inGap) {
                    farSides.push_back(x);
                    break;
                }
            }
            return true;
        });
    ASSERT_FALSE(farSides.empty()) << "no rope over a gap in this level";

    AutoPlayer player(run.engine());
    const AutoPlayer::Result r = player.Play(static_cast<float>(target));
    EXPECT_TRUE(r.won) << r.why << log_;
    EXPECT_EQ(r.deaths, 0);
    EXPECT_EQ(r.ropes, static_cast<int>(farSides.size()));
    ASSERT_EQ(r.ropeLandings.size(), farSides.size());
    std::sort(farSides.begin(), farSides.end(), std::greater<>());
    for (size_t i = 0; i < farSides.size(); ++i) {
        EXPECT_LT(r.ropeLandings[i], farSides[i]) << "rope " << i << ": landed short of the far side";
        EXPECT_GT(r.ropeLandings[i], farSides[i] - 4) << "rope " << i << ": came down far past the gap";
    }
}

// A row of elastic balls: the automated player, jumping onto the first, bounces
// along three and is thrown down by the fourth, gets up and still wins.
class BounceRowTest : public LevelPlayTest {};

TEST_P(BounceRowTest, TheFourthBounceInARowKnocksTheRunnerDown) {
    eng::HeadlessRunner run;
    const int target = Open(run, GetParam().scene, GetParam().level);
    ASSERT_GT(target, 0) << run.Summary() << log_;
    AutoPlayer player(run.engine());
    const AutoPlayer::Result r = player.Play(static_cast<float>(target));
    EXPECT_TRUE(r.won) << r.why << log_;
    EXPECT_EQ(r.bounces, 3) << "three bounces in a row before the fourth";
    EXPECT_GE(r.bounceKnockdowns, 1);
}

INSTANTIATE_TEST_SUITE_P(BounceRowLevels, BounceRowTest, ::testing::Values(LevelCase{3, 5}), Name);

INSTANTIATE_TEST_SUITE_P(RopeLevels, RopePlayTest, ::testing::Values(LevelCase{2, 3}, LevelCase{4, 4}), Name);

class NaivePlayTest : public LevelPlayTest {};

// Scenes 2 to 4, each on its own: at least half of a scene's levels hit the naive runner.
TEST_P(NaivePlayTest, NaiveRunnerIsHitInHalfTheLevels) {
    const int scene = GetParam().scene;
    int hit = 0;
    std::string missed;
    for (int level = 1; level <= 10; ++level) {
        eng::HeadlessRunner run;
        const int target = Open(run, scene, level);
        ASSERT_GT(target, 0) << scene << "-" << level << ": " << run.Summary() << log_;
        AutoPlayer player(run.engine());
        player.naive = player.stopAtHit = true;
        const AutoPlayer::Result r = player.Play(static_cast<float>(target));
        if (r.knockdowns > 0 || r.deaths > 0)
            ++hit;
        else
            missed += " " + std::to_string(scene) + "-" + std::to_string(level);
    }
    EXPECT_GE(2 * hit, 10) << "the naive runner passes unhurt:" << missed;
    std::printf("scene %d: naive runner hit in %d of 10 levels; unhurt in%s\n", scene, hit, missed.c_str());
}

INSTANTIATE_TEST_SUITE_P(LaterScenes, NaivePlayTest,
                         ::testing::Values(LevelCase{2, 0}, LevelCase{3, 0}, LevelCase{4, 0}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Scene" + std::to_string(info.param.scene);
                         });

// At the win the camera turns to face the runner at the finish. The finish arch
// stays standing, and the rockets out beyond it burst inside that frame: from the
// lowest climb (5 units up) to two thirds of the highest (10 units).
class WinViewTest : public LevelPlayTest {};

TEST_P(WinViewTest, TheArchStaysAndTheRocketsBurstInsideTheWinCamerasFrame) {
    eng::HeadlessRunner run;
    ASSERT_GT(Open(run, GetParam().scene, GetParam().level), 0) << run.Summary() << log_;
    GameController* g = GameController::instance.get();
    std::vector<eng::Vector3> launches;
    for (eng::GameObject* root : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
        root->VisitHierarchy(false, [&](eng::GameObject& o) {
            if (o.GetComponent<FireFlash>()) launches.push_back(o.transform()->position());
            return true;
        });
    ASSERT_GE(launches.size(), 5u) << "no fireworks at the finish";

    AutoPlayer(run.engine()).Play(0.5f);  // the first touch starts the run: before it, the runner waits at the start
    g->Win();
    run.Step(2);  // the camera takes its place after the frame's moves
    eng::GameObject* arch = run.Find("FinishArch");
    ASSERT_NE(arch, nullptr);
    EXPECT_TRUE(arch->activeInHierarchy()) << "the finish arch went with the win";
    ASSERT_TRUE(g->camera);
    const eng::Camera* camera = g->camera->gameObject()->GetComponent<eng::Camera>();
    ASSERT_NE(camera, nullptr);
    for (const eng::Vector3& at : launches)
        for (float up : {5.0f, 10.0f}) {
            const eng::Vector3 v = camera->WorldToViewportPoint(at + eng::Vector3{0, up, 0});
            EXPECT_TRUE(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)
                << "a burst " << up << " units over (" << at.x << ", " << at.y << ", " << at.z
                << ") is out of the frame at (" << v.x << ", " << v.y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(EachScene, WinViewTest,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{2, 1}, LevelCase{3, 1}, LevelCase{4, 1}), Name);

}  // namespace
