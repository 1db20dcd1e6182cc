/*
 * Checks what a win, a restart, a quit and the way to the next level leave behind. Store keys are
 * seeded first, a scene is opened, and the attempt is ended through the game controller without
 * running to the finish. The outcome is then read from the store, the HUD calls, the analytics
 * events and the parameters handed to the Loading scene. Seeds and level files come before Open
 * when the level is to start from them. A win gives one star for finishing, one for a time under
 * 120 s and one for the bonus, except on the low tier.
 */
#include "framework/scenes/SceneManager.h"
#include "level/obstacles/Reset.h"
#include "tests/level/LevelFixture.h"

namespace {

using eng::Vector3;

class WinTest : public LevelTest {
protected:
    // Finishes an attempt that took `seconds`, with or without the bonus star.
    void Finish(float seconds, bool bonus) {
        if (!game()->gamestart) Touch();
        game()->last_time = seconds;
        if (bonus) game()->getStar();
        game()->Win();
    }
    // Loading is the scene that opens first; the one it leads to travels in its parameters. Gives
    // an empty string when there are no parameters or they hold no Scene.
    std::string loadingTarget() {
        auto p = Qv::Scenes::SceneManager::GetInstance()->GetSceneParams("Loading");
        return p && p->contains("Scene") ? (*p)["Scene"].get<std::string>() : "";
    }
};

TEST_F(WinTest, AWinComputesTheStarsKeepsTheBestTimeWritesTheRecordsAndUnlocks) {
    // This win earns 3 stars, and 18 + 3 = 21 passes the threshold of 20, so one win opens both
    // the next level and the next scene.
    seed("star_num", "18");  // two short of scene 2's threshold of 20
    Open("Playing");
    Touch();
    run().Step(120);  // 30 s more
    GameController* g = game();
    // The 120 frames make 30 s; the remaining 0.5 s had already passed in Touch().
    EXPECT_EQ(g->last_time, 30.5f);
    g->getStar();
    g->Win();

    EXPECT_EQ(g->star_num, 3);
    EXPECT_TRUE(player()->win);
    EXPECT_EQ(player()->transform()->position(), (Vector3{-55, 1, 0}));  // on the finish point
    EXPECT_EQ(hud()->calls.back(), "Win");
    // Stored in whole seconds with the fraction cut off, as the 100.7 kept as 100 in the next test
    // also shows.
    EXPECT_EQ(stored("level_1_1best_time"), "30");
    EXPECT_EQ(stored("level_1_1star"), "3");
    EXPECT_EQ(stored("level_1_1complete"), "1");
    EXPECT_EQ(stored("level_1_1have"), "1");
    // One bit for each finished level: level 1 is bit 0, so the value is 1.
    EXPECT_EQ(stored("scene_1complete"), "1");
    EXPECT_EQ(stored("star_num"), "21");
    EXPECT_EQ(stored("level_record"), "1");
    EXPECT_EQ(stored("level_1_2have"), "1");  // the next level opens
    EXPECT_EQ(stored("scene_2have"), "1");    // and the scene whose threshold is met
    EXPECT_EQ(stored("level_2_1have"), "1");

    // Collects just these three kinds of event, so others may come between them, but their order
    // among themselves has to hold.
    std::vector<std::string> names;
    for (const auto& e : analytics.events())
        if (e.name == "Level_Time" || e.name == "Level_Complete_First" || e.name == "Level_Unlock")
            names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Level_Time", "Level_Complete_First", "Level_Unlock"}));
    for (const auto& e : analytics.events()) {
        if (e.name == "Level_Time") {
            EXPECT_EQ(*e.param("nLevel"), "1");
            EXPECT_EQ(*e.param("time"), "30");
        }
    }

    // The clock stops at the win.
    run().Step(4);
    EXPECT_EQ(g->last_time, 30.5f);
}

TEST_F(WinTest, StarsOnlyRiseAndTheBestTimeOnlyImproves) {
    struct Attempt {
        float seconds;
        bool bonus;
        int stars;          // of this win
        const char* best;   // stored best time after it
        const char* star;   // stored stars of the level after it
        const char* total;  // stored star total after it
    };
    Open("Playing");
    GameController* g = game();
    int attempt = 0;
    // The stored total grows by what a win adds to the level's best: the first win gives 1, the
    // second raises the level from 1 to 3 and adds 2, and the later wins with 2 stars add nothing.
    for (const Attempt& a : {Attempt{130.2f, false, 1, "130", "1", "1"},  // over time: the finish star only
                             Attempt{100.7f, true, 3, "100", "3", "3"},
                             Attempt{50.1f, false, 2, "50", "3", "3"},     // better time, fewer stars: stars stay
                             Attempt{119.9f, false, 2, "50", "3", "3"},    // slower: the best time stays
                             Attempt{120.0f, true, 2, "50", "3", "3"}}) {  // exactly the target: no time star
        SCOPED_TRACE("attempt " + std::to_string(++attempt));
        // From the second attempt on, a restart clears the stars and the started flag, so Finish()
        // begins a new attempt.
        if (attempt > 1) g->gameRestart();
        Finish(a.seconds, a.bonus);
        EXPECT_EQ(g->star_num, a.stars);
        EXPECT_EQ(stored("level_1_1best_time"), a.best);
        EXPECT_EQ(stored("level_1_1star"), a.star);
        EXPECT_EQ(stored("star_num"), a.total);
    }
    EXPECT_EQ(analytics.count("Level_Complete_First"), 1u);
    EXPECT_EQ(analytics.count("Level_Time"), 5u);
}

TEST_F(WinTest, ALevelFinishedBeforeLeavesTheSceneBitsAndTheRecordAlone) {
    seed("level_1_3complete", "1");
    seed("level_1_3have", "1");
    seed("scene_1complete", "4");  // level 3's bit
    // A minimal level whose start and end are the same platform. It is written before Open, which
    // builds the level chosen by setLv().
    Write("Resources/Scenes/1/lv_3.prefab.json", R"({"name": "lv_3",
      "components": [{"type": "Attribute", "Length": 20, "start": {"ref": "A"}, "end": {"ref": "A"}}],
      "children": [{"name": "A", "components": [{"type": "PlatForm"}]}]})");
    env().setLv(3);
    Open("Playing");
    Finish(10, false);
    EXPECT_EQ(stored("scene_1complete"), "4");
    // The key was not seeded, so its absence shows that a repeated finish writes no record at all.
    EXPECT_FALSE(stored("level_record"));
    EXPECT_EQ(analytics.count("Level_Complete_First"), 0u);
    // The best time does not depend on the level being new: no time was stored before, so this one
    // is kept.
    EXPECT_EQ(stored("level_1_3best_time"), "10");
}

TEST_F(WinTest, TheTenthLevelOfASceneCompletesItsAchievementOnce) {
    // 511 is the sum of bits 0 to 8. Level 10 adds bit 9, or 512, which gives 1023 and completes
    // the scene.
    seed("scene_1complete", "511");  // levels 1 to 9
    Write("Resources/Scenes/1/lv_10.prefab.json", R"({"name": "lv_10",
      "components": [{"type": "Attribute", "Length": 20, "start": {"ref": "A"}, "end": {"ref": "A"}}],
      "children": [{"name": "A", "components": [{"type": "PlatForm"}]}]})");
    env().setLv(10);
    Open("Playing");
    Finish(20, false);
    EXPECT_EQ(stored("scene_1complete"), "1023");
    EXPECT_EQ(stored("achievement06complete"), "1");  // scene number + 5
    EXPECT_EQ(stored("level_record"), "10");
    EXPECT_EQ(analytics.count("Achievement_Complete"), 1u);

    // The second finish finds the bits already full, so the achievement is not reported again.
    game()->gameRestart();
    Finish(15, false);
    EXPECT_EQ(analytics.count("Achievement_Complete"), 1u);
}

TEST_F(WinTest, TheTutorialWinFinishesTheTutorialAndWritesNoLevelRecord) {
    Open("Noviceguidance");
    Finish(40, false);
    EXPECT_EQ(stored("Novice"), "yes");
    EXPECT_FALSE(env().Freshman());
    // None of these keys was seeded, so one that exists would have been written by the tutorial's
    // win.
    for (const char* key : {"level_1_1best_time", "level_1_1star", "level_1_1complete", "scene_1complete", "star_num"})
        EXPECT_FALSE(stored(key)) << key;
    EXPECT_EQ(hud()->calls.back(), "Win");
    game()->next();  // the tutorial's next leaves for the level list
    EXPECT_EQ(loadingTarget(), "GameList");
}

TEST_F(WinTest, OnTheLowTierEveryWinEarnsThreeStarsShowsAnAdvertAndGoesOn) {
    Open("Playing_low");
    // Drops the calls made while opening, so the single advert counted below belongs to the win.
    host->clearCalls();
    // 300 s is far over the target and the bonus is not taken, so by the usual rules this win
    // would earn one star.
    Finish(300, false);
    EXPECT_EQ(game()->star_num, 3);
    EXPECT_EQ(stored("level_1_1star"), "3");
    EXPECT_EQ(host->count("showAds"), 1u);
    // Win() has already chosen the next level and the scene to load, with no result page and no
    // call to next().
    EXPECT_EQ(loadingTarget(), "Playing_low");
    EXPECT_EQ(env().Lv(), 2);
    EXPECT_EQ(hud()->count("Win"), 0u);
    run().Step(1);
    EXPECT_EQ(run().activeSceneName(), "Loading");
}

TEST_F(WinTest, NextGoesToTheNextLevelTheLevelListOrTheMainPage) {
    struct Case {
        int scene, level;
        const char* nextHave;  // the next level's key, seeded open; null when it stays locked
        const char* target;
        bool spends;  // one energy point
    };
    // From level 10 the way leads to level 1 of the following scene, as from 2-10 to 3-1, while
    // 4-10 goes to the main page. A level that is still locked leads to the level list and costs
    // no energy.
    for (const Case& c : {Case{1, 1, "level_1_2have", "Playing", true}, Case{1, 1, nullptr, "GameList", false},
                          Case{2, 10, "level_3_1have", "Playing", true}, Case{4, 10, nullptr, "Main", false}}) {
        SCOPED_TRACE(std::to_string(c.scene) + "-" + std::to_string(c.level));
        CloseAndRestart();
        // Keys left by an earlier case would open a level that this case expects to be locked.
        for (const char* key : {"level_1_2have", "level_3_1have", "Scene_Num"}) store().DeleteFile(key);
        seed("power", "5");  // below the limit of 10, so a spent point shows
        if (c.nextHave) seed(c.nextHave, "1");
        Open("Playing");
        // Set after Open, so the level already built stays as it is and the case's numbers matter
        // to next() alone.
        env().setScene(c.scene);
        env().setLv(c.level);
        // Read after opening, so the comparison covers what next() spends and nothing that changed
        // before.
        const int power = env().Power();
        game()->next();
        EXPECT_EQ(loadingTarget(), c.target);
        EXPECT_EQ(env().Power(), power - (c.spends ? 1 : 0));
        if (c.spends) {
            EXPECT_EQ(stored("power"), std::to_string(power - 1));
        }
        run().Step(1);
        EXPECT_EQ(run().activeSceneName(), "Loading");
    }
}

TEST_F(WinTest, QuitLeavesForTheLevelListOrTheCharacterScreenAndResumesTime) {
    Open("Playing");
    // Quits from a paused game, so the time scale has to be put back for the scenes that follow.
    game()->pause();
    game()->quit();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(loadingTarget(), "GameList");
    Open("Endless");
    game()->quit();
    EXPECT_EQ(loadingTarget(), "Character");
}

TEST_F(WinTest, RestartReturnsToTheStartWithoutRebuilding) {
    // Two boosters, because one is used before the restart and one after it.
    env().getItem(1)->count = 2;
    Open("Playing");
    Touch();
    GameController* g = game();
    // Kept to compare with later: the same object after the restart means the level was reset in
    // place.
    eng::GameObject* body = g->Level.get();
    eng::Transform* swing = run().Find("lv_1(Clone)/Swing")->transform();
    // Moves a part of the level away from its place, so the restart has something to put back.
    swing->setPosition({0, 9, 0});
    g->useItem();
    g->getStar();
    g->star->SetActive(false);  // as the star's trigger leaves it
    g->resurrection_times = 2;
    g->life = 1;
    run().Step(8);
    // Set before the pause, so the scale to return to is 0.5. A restart that simply set 1 would
    // fail the check below.
    eng::Time::setTimeScale(0.5f);
    g->pause();
    // Both logs are emptied here, so the exact comparisons below see just what the restart itself
    // adds.
    analytics.clear();
    hud()->times.clear();

    g->gameRestart();
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);  // resumed at the saved scale
    EXPECT_FALSE(g->itemActive());
    EXPECT_EQ(g->item_time, 0.0f);
    EXPECT_FALSE(g->use_item);
    EXPECT_EQ(g->last_time, 0.0f);
    EXPECT_EQ(g->star_num, 0);
    EXPECT_EQ(g->resurrection_times, 0);
    EXPECT_EQ(g->life, 3);
    EXPECT_FALSE(g->gamestart);
    // The HUD is given the full 120 s once, not the time that was left in the old attempt.
    EXPECT_EQ(hud()->times, std::vector<int>{120});
    EXPECT_EQ(g->Level.get(), body);
    EXPECT_TRUE(g->star->activeSelf());
    EXPECT_EQ(swing->position(), (Vector3{-30, 2, 0}));
    EXPECT_EQ(player()->transform()->position(), (Vector3{-2, 1, 0}));
    EXPECT_FALSE(player()->start);
    ASSERT_EQ(analytics.names(), std::vector<std::string>{"Level_Play_Replay"});
    EXPECT_EQ(*analytics.events()[0].param("level"), "1");

    run().Step(4);  // the clock waits for the next first touch
    EXPECT_EQ(g->last_time, 0.0f);
    Touch();
    g->useItem();  // the booster is back
    EXPECT_TRUE(g->itemActive());

    Open("Endless");
    analytics.clear();
    game()->gameRestart();
    // Endless mode has no level number to report, and the event carries -1 in its place.
    EXPECT_EQ(*analytics.events()[0].param("level"), "-1");
}

}  // namespace
