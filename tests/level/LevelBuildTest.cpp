/*
 * Opens level scenes and checks what GameController has built by then: the background, the start
 * and end platforms, the level body and the runner, and how they are placed and linked. The tests
 * change settings, scene files or templates first and call Open() after, because the build happens
 * while the scene opens. Results are read from the controller, from objects found by their clone
 * names, and from the log, the stored values and the analytics events. Failed builds are covered
 * too: they must leave no pieces behind.
 */
#include "engine/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/Attribute.h"
#include "level/PlatForm.h"
#include "level/obstacles/Reset.h"
#include "tests/level/LevelFixture.h"

namespace {

using eng::Vector3;

class LevelBuildTest : public LevelTest {};

TEST_F(LevelBuildTest, BuildsTheChosenLevelChainsItsPlatformsAndPutsTheRunnerOnTheStart) {
    // The character has to be chosen before the scene opens, since the build takes the runner's
    // template and its life, speed and jump from it.
    env().setCharacter(3);  // life 4, speed 4.5, jump 2
    Open("Playing");
    GameController* g = game();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->s1, "Scenes/1/lv_1");
    EXPECT_EQ(g->s2, "Character/character_03");

    EXPECT_EQ(g->Background->name(), "Background(Clone)");
    EXPECT_TRUE(run().Find("Start_Terrain(Clone)"));
    ASSERT_TRUE(g->Level && g->Start_Platform && g->End_Platform);
    EXPECT_EQ(g->Level->transform()->position(), (Vector3{-10, 0, 0}));  // after the start platform's length
    // The start platform takes 10 units and the body 50, so the end platform stands at -10 - 50 =
    // -60 although it is a child of the body.
    EXPECT_EQ(g->End_Platform->position(), (Vector3{-60, 0, 0}));        // after the body's length
    EXPECT_EQ(g->End_Platform->parent(), g->Level->transform());

    auto* body = g->Level->GetComponent<Attribute>();
    // The three pieces form one chain of platforms: the start piece leads to the body's first
    // platform, and the body's last leads to the end piece.
    EXPECT_EQ(g->Start_Platform->gameObject()->GetComponentInChildren<PlatForm>()->next.get(), body->start.get());
    EXPECT_EQ(body->end->next.get(), g->End_Platform->gameObject()->GetComponentInChildren<PlatForm>());

    ThirdPersonController* r = player();
    ASSERT_TRUE(r);
    EXPECT_EQ(g->Start_Position->gameObject()->name(), "start");
    EXPECT_EQ(r->startPosition.get(), g->Start_Position.get());
    EXPECT_EQ(r->transform()->position(), (Vector3{-2, 1, 0}));
    EXPECT_EQ(g->life, 4);
    EXPECT_FLOAT_EQ(r->runSpeed, 4.5f);
    EXPECT_FLOAT_EQ(r->jumpHeight, 2.0f);
    auto* skin = g->player->GetComponentInChildren<eng::SkinnedMeshRenderer>();
    ASSERT_TRUE(g->m);
    EXPECT_EQ(skin->sharedMaterial(), g->m);
    EXPECT_FLOAT_EQ(g->m->color().g, 0.5f);

    // The body's snapshots: the obstacle and the finish.
    ASSERT_EQ(g->resets.size(), 2u);
    EXPECT_EQ(g->resets[0]->gameObject()->name(), "Swing");
    EXPECT_EQ(g->resets[1]->gameObject()->name(), "Finish");
    EXPECT_TRUE(g->last_r.empty());

    EXPECT_EQ(hud()->times.front(), 120);  // the first frame shows the full target time
    EXPECT_TRUE(g->player_die);
    EXPECT_FALSE(g->gamestart);
}

TEST_F(LevelBuildTest, TheFirstOpeningOfALevelIsLoggedOnce) {
    Open("Playing");
    EXPECT_EQ(stored("first_open_1"), "11");
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"Level_Play_First", "Level_Play_Replay"}));
    EXPECT_EQ(*analytics.events()[0].param("level"), "1");
    EXPECT_EQ(stored("yindao"), "1");  // entering a level ends the menu guidance

    // Events pile up across openings, so they are cleared to see the second one alone; the stored
    // mark stays and keeps the first-play event from coming again.
    analytics.clear();
    Open("Playing");
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"Level_Play_Replay"});
}

TEST_F(LevelBuildTest, TiersAndModesLoadOnlyTheirPieces) {
    struct Case {
        const char* scene;
        const char* runnerPath;
        bool background, platforms, body;
    };
    for (const Case& c : {Case{"Playing", "Character/character_01", true, true, true},
                          Case{"Playing_low", "Character_low/character_01", false, true, true},
                          Case{"Endless", "Character/character_01", false, false, false},
                          Case{"Noviceguidance", "Character/character_01", true, true, true}}) {
        SCOPED_TRACE(c.scene);
        // Each opening replaces the scene before it, so the false columns also show that no clones
        // of the previous case are left over.
        Open(c.scene);
        GameController* g = game();
        ASSERT_TRUE(g && g->playerController);
        EXPECT_EQ(g->s2, c.runnerPath);
        EXPECT_EQ(static_cast<bool>(run().Find("Background(Clone)")), c.background);
        EXPECT_EQ(static_cast<bool>(run().Find("Start_Terrain(Clone)")), c.background);
        EXPECT_EQ(static_cast<bool>(run().Find("S(Clone)")), c.platforms);
        EXPECT_EQ(static_cast<bool>(run().Find("E(Clone)")), c.platforms);
        EXPECT_EQ(static_cast<bool>(run().Find("lv_1(Clone)")), c.body);
    }
    // Endless mode starts the runner on the scene's own start point.
    Open("Endless");
    EXPECT_EQ(player()->transform()->position(), (Vector3{0, 1, 0}));
}

TEST_F(LevelBuildTest, EndlessAndTutorialOpeningsLogTheirOwnEvents) {
    // The tutorial level keeps the menu guidance running.
    Open("Noviceguidance");
    EXPECT_FALSE(stored("yindao"));
    EXPECT_TRUE(env().yindao);

    env().game_days = 3;
    analytics.clear();
    Open("Endless");
    EXPECT_EQ(stored("first_open_endless"), "11");
    ASSERT_EQ(analytics.names(), (std::vector<std::string>{"Level_Play_Replay", "Endless_Play_First"}));
    // Endless mode has no level number, so the common replay event carries -1 and the mode's own
    // event follows it.
    EXPECT_EQ(*analytics.events()[0].param("level"), "-1");
    EXPECT_EQ(*analytics.events()[1].param("day"), "3");
    EXPECT_EQ(stored("yindao"), "1");
}

TEST_F(LevelBuildTest, PiecesTheSceneHoldsAreKept) {
    WriteLevelScene("Playing", R"("Background": {"ref": "OwnBackground"}, "player": {"ref": "OwnRunner"}, )");
    std::string scene;
    {
        std::ifstream in(std::filesystem::path(eng::Paths::assetRoot()) / "scenes/Playing.json");
        scene.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Replacing zero characters inserts the two objects ahead of EndlessStart, and the trailing
    // comma keeps the JSON list valid. If the fixture's text no longer held that exact spelling,
    // find would return npos and replace would throw.
    scene.replace(
        scene.find(R"({"name": "EndlessStart")"), 0,
        R"({"name": "OwnBackground"}, {"name": "OwnRunner", "components": [{"type": "ThirdPersonController"}]}, )");
    Write("scenes/Playing.json", scene);

    Open("Playing");
    GameController* g = game();
    EXPECT_EQ(g->Background->name(), "OwnBackground");
    EXPECT_FALSE(run().Find("Background(Clone)"));
    EXPECT_FALSE(run().Find("Start_Terrain(Clone)"));  // comes only with a loaded background
    EXPECT_EQ(g->player->name(), "OwnRunner");
    EXPECT_FALSE(run().Find("Runner(Clone)"));
    EXPECT_EQ(player()->transform()->position(), (Vector3{-2, 1, 0}));
    EXPECT_TRUE(run().Find("lv_1(Clone)"));
}

TEST_F(LevelBuildTest, AMissingTemplateIsNamedAndNothingIsBuilt) {
    Remove("Resources/Scenes/1/E.prefab.json");
    eng::LogCapture log;
    Open("Playing");
    EXPECT_TRUE(log.contains("level build: no template at \"Scenes/1/E\"; nothing was built"));
    GameController* g = game();
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->playerController);
    // The templates of these pieces are present; they must still be absent from the scene, because
    // one missing template stops the whole build.
    for (const char* piece : {"Background(Clone)", "Start_Terrain(Clone)", "S(Clone)", "lv_1(Clone)", "Runner(Clone)"})
        EXPECT_FALSE(run().Find(piece)) << piece;
    EXPECT_FALSE(stored("first_open_1"));
    Touch();  // nothing to play: no crash, no clock
    run().Step(4);
    EXPECT_FALSE(g->gamestart);
}

TEST_F(LevelBuildTest, ABrokenPieceIsNamedAndWhatWasMadeIsRemoved) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    for (const Case& c :
         {Case{"Resources/Scenes/1/S.prefab.json", R"({"name": "S", "components": [{"type": "Attribute"}]})",
               "the start platform \"Scenes/1/S\" has no object named \"start\""},
          Case{"Resources/Scenes/1/lv_1.prefab.json", R"({"name": "lv_1"})",
               "the level body \"Scenes/1/lv_1\" has no Attribute"},
          Case{"Resources/Character/character_01.prefab.json", R"({"name": "Runner"})",
               "the runner \"Character/character_01\" has no ThirdPersonController"}}) {
        SCOPED_TRACE(c.file);
        // The whole level is written afresh so that the piece broken in the previous case is sound
        // again, and the cleared cache makes the new text be read.
        WriteLevel();
        Write(c.file, c.text);
        eng::Resources::ClearCache();
        eng::LogCapture log;
        Open("Playing");
        EXPECT_TRUE(log.contains(c.message));
        // Destroyed objects can still be found until a frame has run.
        run().Step(1);
        for (const char* piece :
             {"Background(Clone)", "Start_Terrain(Clone)", "S(Clone)", "E(Clone)", "lv_1(Clone)", "Runner(Clone)"})
            EXPECT_FALSE(run().Find(piece)) << piece;
        EXPECT_FALSE(game()->playerController);
    }
}

TEST_F(LevelBuildTest, TheFirstFramesSortRunsOnceOnTheSeventhFrame) {
    Open("Playing");
    GameController* g = game();
    // Stopping at 6 catches the last frame with sort still set; the next step brings count to 7,
    // clears sort, and the count stays there.
    ASSERT_TRUE(run().StepUntil([&] { return g->count == 6; }, 20));
    EXPECT_TRUE(g->sort);
    run().Step(1);
    EXPECT_FALSE(g->sort);
    EXPECT_EQ(g->count, 7);
    run().Step(10);
    EXPECT_EQ(g->count, 7);

    Open("Endless");
    run().Step(10);
    EXPECT_EQ(game()->count, 0);
    EXPECT_TRUE(game()->sort);
}

TEST_F(LevelBuildTest, TheBackgroundFollowsTheRunnerAndExpressionsStayBelowFive) {
    WriteLevelScene("Playing", R"("follow_background": {"ref": "Backdrop"}, "e": [{"ref": "Emote"}], )");
    std::string scene;
    {
        std::ifstream in(std::filesystem::path(eng::Paths::assetRoot()) / "scenes/Playing.json");
        scene.assign(std::istreambuf_iterator<char>(in), {});
    }
    scene.replace(scene.find(R"({"name": "EndlessStart")"), 0,
                  R"({"name": "Backdrop", "position": [5, 5, 5], "components": [{"type": "FollowBackground"}]},
                     {"name": "Emote", "active": false}, )");
    Write("scenes/Playing.json", scene);
    Open("Playing");
    // The backdrop leaves its own (5, 5, 5): x comes from the runner's start at -2, while y and z
    // become 0 even though the runner stands at y = 1.
    EXPECT_EQ(at("Backdrop"), (Vector3{-2, 0, 0}));

    GameController* g = game();
    auto clones = [&] {
        int n = 0;
        // The template is named plain "Emote" and is inactive, so neither test matches it; a clone
        // must have been switched on to count.
        for (auto& o : eng::Engine::Current().activeScene()->objects())
            if (o->name() == "Emote(Clone)" && o->activeSelf() && !o->destroyPending()) ++n;
        return n;
    };
    g->e_num = 4;  // four alive
    g->showExpression();
    EXPECT_EQ(clones(), 0);
    g->e_num = 3;
    g->showExpression();
    EXPECT_EQ(clones(), 1);
}

TEST_F(LevelBuildTest, TheNextLevelSceneHasItsOwnController) {
    Open("Playing");
    // A Ref, unlike a raw pointer, can be asked after the scene change whether the old controller
    // is gone.
    eng::Ref<GameController> first(game());
    ASSERT_TRUE(run().LoadScene("Playing"));
    run().Step(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(game());
    EXPECT_TRUE(game()->playerController);
    EXPECT_EQ(hud()->times.front(), 120);
}

TEST_F(LevelBuildTest, ASecondControllerLeavesTheFirstInCharge) {
    Open("Playing");
    GameController* first = game();
    auto* other = new eng::GameObject("Other");
    other->AddComponent<GameController>();
    EXPECT_EQ(GameController::instance.get(), first);
}

}  // namespace
