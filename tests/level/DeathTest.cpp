#include "tests/level/LevelFixture.h"
#include "tests/level/TransitionPageStandIn.h"

namespace {

using eng::Vector3;

class DeathTest : public LevelTest {
protected:
    // Play has begun; the runner's checkpoint is a marker at (-25, 3, 0), as a
    // checkpoint contact leaves it.
    void Play(const std::string& scene = "Playing") {
        Open(scene);
        Touch();
        auto* marker = new eng::GameObject("Check");
        marker->transform()->setPosition({-25, 3, 0});
        player()->checkpoint = marker->transform();
    }
    void Drop(float y) { player()->transform()->setPosition({-25, y, 0}); }
    // Respawned at the checkpoint's x in the lane, 0.5 above it (3.5) and then put
    // down on the ground below (top at 0.9), or falling where a mode builds none.
    void ExpectStandingAt(float x) {
        const Vector3 p = player()->transform()->position();
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.z, 0);
        EXPECT_GE(p.y, 0.88f);
        EXPECT_LE(p.y, 3.5f);
    }
    // Frames until the controller counts the death (at most 20).
    int FramesToDeath() {
        for (int n = 1; n <= 20; ++n) {
            run().Step(1);
            if (game()->player_die) return n;
        }
        return -1;
    }
    TransitionPageStandIn* transition() { return run().Find("HUD/Transition")->GetComponent<TransitionPageStandIn>(); }
};

TEST_F(DeathTest, AFallBelowMinusSixCostsALifeAndRespawnsAboveTheCheckpointWithTheObstaclesReset) {
    Play();
    GameController* g = game();
    eng::Transform* swing = run().Find("lv_1(Clone)/Swing")->transform();
    eng::Transform* arm = swing->Find("Arm");
    ASSERT_EQ(swing->position(), (Vector3{-30, 2, 0}));
    swing->setPosition({-31, 5, 2});
    swing->setEulerAngles({0, 0, 40});

    Drop(-5);  // under the water line, above the death line
    run().Step(1);
    EXPECT_TRUE(player()->splash);
    EXPECT_EQ(hud()->count("si"), 1u);
    Drop(-7);
    // More than 1 s after going under the water line: the 5th frame of 0.25 s.
    EXPECT_EQ(FramesToDeath(), 4);
    EXPECT_EQ(g->life, 2);
    EXPECT_EQ(hud()->calls.back(), "setLife 2");
    EXPECT_EQ(hud()->count("si"), 1u);
    EXPECT_EQ(transition()->shown, 1);

    run().Step(1);  // the transition page ends: no replay, so the respawn
    ExpectStandingAt(-25);
    EXPECT_EQ(swing->position(), (Vector3{-30, 2, 0}));
    EXPECT_NEAR(eng::Math::Angle(swing->rotation(), eng::Math::Euler(0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(arm->position(), (Vector3{-30, 1, 0}));
    EXPECT_EQ(hud()->calls.back(), "ShowBackPage");

    // The clock waits until the back page hands play back.
    const float clock = g->last_time;
    run().Step(4);
    EXPECT_EQ(g->last_time, clock);
    EXPECT_EQ(g->life, 2);  // one life per death
    g->backToGame();
    EXPECT_FALSE(g->player_die);
    run().Step(1);
    EXPECT_EQ(g->last_time, clock + kFrame);
}

TEST_F(DeathTest, ClimbingBackAboveTheWaterLineInTimeIsNoDeath) {
    Play();
    Drop(-7);
    run().Step(3);  // 0.75 s under the water line
    Drop(0);
    run().Step(1);
    EXPECT_FALSE(player()->splash);
    Drop(-7);
    run().Step(4);  // the splash clock starts again: 1 s is not more than 1 s
    EXPECT_FALSE(game()->player_die);
    EXPECT_EQ(hud()->count("si"), 2u);
    run().Step(1);
    EXPECT_TRUE(game()->player_die);
}

TEST_F(DeathTest, WithoutACheckpointTheRunnerRespawnsAtTheStart) {
    Open("Playing");
    Touch();
    Drop(-7);
    ASSERT_GT(FramesToDeath(), 0);
    run().Step(1);
    // At the start point, 0.5 up; with no ground below it is falling again.
    const Vector3 p = player()->transform()->position();
    EXPECT_EQ(p.x, -2);
    EXPECT_EQ(p.z, 0);
    EXPECT_LE(p.y, 1.5f);
}

TEST_F(DeathTest, TheLastLifeLeadsToThePaidReviveAndTheFirstReviveEverIsLogged) {
    Play();
    GameController* g = game();
    g->life = 1;
    g->playerDie();
    run().Step(1);
    EXPECT_EQ(g->life, 0);
    g->backToGame();  // no life left: the revive offer stays
    EXPECT_TRUE(g->player_die);

    // The HUD's offer takes the price of the first revive of the attempt, then revives.
    g->resurrection_times += 1;
    ASSERT_TRUE(env().buyResurrection(g->resurrection_times));
    g->resurrection();
    EXPECT_EQ(stored("cash"), "900");
    EXPECT_EQ(g->life, 1);
    EXPECT_FALSE(g->player_die);
    EXPECT_EQ(hud()->calls.back(), "huo");
    EXPECT_EQ(hud()->lives, 1);
    EXPECT_EQ(stored("first_resurrection"), "11");
    ASSERT_EQ(analytics.count("Level_Revive"), 1u);
    for (const auto& e : analytics.events())
        if (e.name == "Level_Revive") {
            EXPECT_EQ(*e.param("level"), "1");
        }

    g->life = 1;
    g->playerDie();
    run().Step(1);
    g->resurrection();
    EXPECT_EQ(analytics.count("Level_Revive"), 1u);  // only the first revive ever
}

TEST_F(DeathTest, TheReplaySettingDecidesBetweenReplayAndRespawn) {
    struct Case {
        const char* scene;
        bool setting;
        bool replays;
    };
    for (const Case& c : {Case{"Playing", true, true}, Case{"Playing", false, false}, Case{"Endless", true, false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.setting ? " replay on" : " replay off"));
        env().setReplay(c.setting);
        Play(c.scene);
        GameController* g = game();
        EXPECT_EQ(g->replay_switch, c.setting);
        g->playerDie();
        const float clock = g->last_time;
        // The transition page ends; a playback with nothing recorded closes on its
        // first frame, and the respawn follows.
        run().Step(1);
        EXPECT_FALSE(g->isReplay);
        EXPECT_EQ(hud()->count("ShowReplay true"), c.replays ? 1u : 0u);
        EXPECT_EQ(hud()->count("ShowReplay false"), c.replays ? 1u : 0u);
        EXPECT_EQ(hud()->calls.back(), "ShowBackPage");
        ExpectStandingAt(-25);
        if (!g->isEndless) {
            EXPECT_EQ(g->last_time, clock);
        }
    }
}

TEST_F(DeathTest, OnTheTutorialLevelADeathCostsNoLifeAndNeverReplays) {
    env().setReplay(true);
    Play("Noviceguidance");
    GameController* g = game();
    const int lives = g->life;
    g->playerDie();
    EXPECT_EQ(g->life, lives);
    EXPECT_EQ(transition()->shown, 0);
    EXPECT_FALSE(g->isReplay);
    EXPECT_TRUE(g->player_die);
    EXPECT_EQ(hud()->calls.back(), "ShowBackPage");
    ExpectStandingAt(-25);
}

TEST_F(DeathTest, EverySixthLowTierDeathAsksForAnAdvertAndNoneCostsALife) {
    Play("Playing_low");
    GameController* g = game();
    const int lives = g->life;
    host->clearCalls();
    for (int death = 1; death <= 13; ++death) {
        g->playerDie();
        EXPECT_EQ(host->count("showAds"), static_cast<size_t>(death / 6)) << "death " << death;
        EXPECT_TRUE(g->player_die);
        g->player_die = false;  // the black fade's end
    }
    EXPECT_EQ(g->life, lives);
    EXPECT_EQ(hud()->count("lowDie"), 13u);
    EXPECT_EQ(hud()->count("setLife 2"), 0u);
}

TEST_F(DeathTest, TheReplaySwitchFlipsAndIsStored) {
    Open("Playing");
    GameController* g = game();
    EXPECT_FALSE(g->replay_switch);
    g->replaySwitchChange();
    EXPECT_TRUE(g->replay_switch);
    EXPECT_EQ(stored("replay"), "True");
    g->replaySwitchChange();
    EXPECT_EQ(stored("replay"), "False");
    EXPECT_FALSE(env().Replay());
}

}  // namespace
