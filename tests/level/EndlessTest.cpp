// Endless mode over stand-in level bodies: 40 bodies of 20 units, each with its
// endless point 5 units in and one resettable obstacle, four backgrounds, and a
// start area of 10 units on a long ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "level/Attribute.h"
#include "level/PlatForm.h"
#include "level/endless/EndlessLock.h"
#include "level/endless/EndlessLock2.h"
#include "level/endless/EndlessManager.h"
#include "level/endless/EndlessPoint.h"
#include "level/endless/EndlessTips.h"
#include "level/obstacles/Reset.h"
#include "profile/info/Scene.h"
#include "tests/level/LevelFixture.h"
#include "tests/rigging/ForcedTier.h"

namespace {

constexpr float kBody = 20;

class EndlessTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        for (int s = 1; s <= 4; ++s) {
            const std::string dir = "Resources/Scenes/" + std::to_string(s) + "/";
            // The digit is spliced between two raw strings, so s = 2 gives the name Background2;
            // the background test tells the scenes apart by it.
            Write(dir + "Background.prefab.json", R"({"name": "Background)" + std::to_string(s) + R"("})");
            // The course runs toward -x, so the parts lie at negative local positions: the point
            // at -5, the obstacle at -10, the last platform at -18. The templates share the name
            // "lv", so the numeric names that live() reads do not come from them.
            for (int l = 1; l <= 10; ++l)
                Write(dir + "lv_" + std::to_string(l) + ".prefab.json", R"({"name": "lv",
          "components": [{"type": "Attribute", "Length": 20, "start": {"ref": "First"}, "end": {"ref": "Last"}}],
          "children": [
            {"name": "First", "components": [{"type": "PlatForm"}]},
            {"name": "Last", "position": [-18, 0, 0], "components": [{"type": "PlatForm"}]},
            {"name": "Point", "position": [-5, 1, 0],
             "components": [{"type": "BoxCollider", "size": [1, 4, 4], "isTrigger": true}, {"type": "EndlessPoint"}]},
            {"name": "Block", "position": [-10, 1, 0], "components": [{"type": "Reset"}]}]})");
        }
        // The ground is 4000 long and centred at -2000, so it spans x from 0 to -4000, with its
        // top at 0.4 + 0.5 = 0.9. That keeps it under the runner when a test puts it as far out as
        // x = -505.
        WriteLevelScene("Endless", R"("Start_Platform": {"ref": "S"}, )", R"(
          {"name": "S", "components": [{"type": "Attribute", "Length": 10, "start": {"ref": "S/P"}, "end": {"ref": "S/P"}}],
           "children": [{"name": "P", "components": [{"type": "PlatForm"}]},
                        {"name": "Ground", "layer": 16, "position": [-2000, 0.4, 0],
                         "components": [{"type": "BoxCollider", "size": [4000, 1, 10]}]}]},
          {"name": "Meter", "components": [{"type": "UILabel"}]},
          {"name": "EndlessManager", "components": [{"type": "EndlessManager", "start": {"ref": "S/P"},
                                                     "meter": {"ref": "Meter"}}]},)");
    }

    EndlessManager* manager() const { return game()->endless_manager.get(); }
    std::string meter() const { return manager()->meter->text; }
    eng::Transform* course() const { return manager()->lv->transform(); }
    // The body indices of the live segments, oldest first.
    std::vector<int> live() const {
        // stoi throws on a name that is not a number, so the course may have no children but
        // segments. A destroyed segment can still be listed until a frame has run, which is why
        // some tests step once before counting.
        std::vector<int> out;
        for (eng::Transform* t : course()->children())
            out.push_back(std::stoi(t->gameObject()->name()));
        return out;
    }

    // Opens endless mode with the global random source seeded.
    void OpenSeeded(uint64_t seed) {
        seed_ = seed;
        Open("Endless");
        run().Step(1);
        ASSERT_NE(manager(), nullptr);
    }

    // The runner reaches the endless point of the newest segment, waiting out its
    // first frames; returns the body of the segment that contact made.
    int Advance() {
        // The point is fetched before the runner moves, because the contact makes a newer segment
        // and p then refers to that one. ASSERT cannot be used in a function that returns a value,
        // so a missing point gives -1.
        EndlessPoint* point = manager()->p->GetComponentInChildren<EndlessPoint>();
        EXPECT_NE(point, nullptr);
        if (!point) return -1;
        // A contact made before count reaches kSettleFrames is not acted on, so moving the runner
        // at once would leave next empty.
        run().StepUntil([&] { return point->count >= EndlessPoint::kSettleFrames; }, 10);
        player()->transform()->setPosition(point->transform()->position());
        run().StepUntil([&] { return point->next.get() != nullptr; }, 3);
        EXPECT_NE(point->next.get(), nullptr);
        return manager()->n;
    }
};

TEST_F(EndlessTest, ACycleStringsEveryBodyOnceFromTheScenesInTurn) {
    OpenSeeded(7);
    EXPECT_EQ(live(), std::vector<int>{0}) << "every run begins with scene 1, level 1";
    EXPECT_TRUE(run().Find("Start_Terrain(Clone)")) << "the start terrain of scene 1";
    std::vector<int> bodies;
    for (int i = 1; i < 40; ++i) bodies.push_back(Advance());
    ASSERT_EQ(bodies.size(), 39u);
    // Bodies are numbered from zero, ten to a scene, so dividing by 10 gives the scene's block:
    // body 23 is level 4 of scene 3. For i = 0 block 1 is expected, and for i = 3 it wraps to
    // block 0.
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(bodies[i] / 10, static_cast<int>((i + 1) % 4)) << "segment " << i + 1 << " from the next scene in turn";
    const std::set<int> distinct(bodies.begin(), bodies.end());
    EXPECT_EQ(distinct.size(), bodies.size()) << "no body twice in a cycle";
    // At most three segments stand: the one behind, the one run on and the next.
    run().Step(1);  // the sweep of what was destroyed
    EXPECT_LE(live().size(), 3u);
    // Each segment begins where the last ended, and the platforms run on from one to the next.
    const std::vector<eng::Transform*> segs = course()->children();
    for (size_t i = 1; i < segs.size(); ++i) {
        EXPECT_FLOAT_EQ(segs[i]->position().x, segs[i - 1]->position().x - kBody);
        EXPECT_EQ(segs[i - 1]->gameObject()->GetComponent<Attribute>()->end->next.get(),
                  segs[i]->gameObject()->GetComponent<Attribute>()->start.get());
    }
    // The 41st begins a new cycle: its bodies may come again.
    EXPECT_EQ(manager()->d, 40);
    // Starting a new cycle also empties the mask of used bodies: biaoji is left with one bit, that
    // of the body just placed. Forty bodies do not fit in 32 bits, hence the uint64_t.
    Advance();
    EXPECT_EQ(manager()->d, 1);
    EXPECT_EQ(manager()->biaoji, uint64_t{1} << manager()->n);
}

TEST_F(EndlessTest, TheChoiceFollowsTheSeed) {
    auto sequence = [&](uint64_t seed) {
        OpenSeeded(seed);
        std::vector<int> bodies;
        for (int i = 0; i < 12; ++i) bodies.push_back(Advance());
        return bodies;
    };
    const auto a = sequence(11), b = sequence(11), c = sequence(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(EndlessTest, LateInACycleTheFirstUnusedBodyOfTheBlockIsTaken) {
    OpenSeeded(3);
    // With the opening segment, 35 advances make 36 segments, nine from each of the four blocks.
    for (int i = 1; i < 36; ++i) Advance();
    // Segments 36 to 39 leave no choice: each block has one body left.
    for (int i = 36; i < 40; ++i) {
        // This has to be read before Advance(): at this moment scene names the block the next body
        // will come from.
        const int block = manager()->scene;
        int unused = -1;
        // Bit k of biaoji is set once body k has been used, so the lowest clear bit is the
        // expected pick; block 2 searches bits 20 to 29.
        for (int k = block * 10; k < block * 10 + 10; ++k)
            if (!(manager()->biaoji & (uint64_t{1} << k))) {
                unused = k;
                break;
            }
        EXPECT_EQ(Advance(), unused);
    }
}

TEST_F(EndlessTest, TheSegmentsGiveTheirObstaclesAndOldOnesGo) {
    OpenSeeded(5);
    const int first = Advance();
    // The runner is on the first segment: its obstacles are the ones to reset.
    ASSERT_EQ(game()->resets.size(), 1u);
    EXPECT_EQ(game()->resets[0]->transform()->parent()->gameObject()->name(), "0");
    Advance();
    ASSERT_EQ(game()->last_r.size(), 1u);
    EXPECT_EQ(game()->resets[0]->transform()->parent()->gameObject()->name(), std::to_string(first));
    Advance();
    run().Step(1);
    EXPECT_EQ(live().size(), 3u);
    // Body 0 cannot come again within the same cycle, so a 0 among these names could only be the
    // opening segment.
    const std::vector<int> standing = live();
    EXPECT_EQ(std::count(standing.begin(), standing.end(), 0), 0) << "the segment two back is gone";
}

TEST_F(EndlessTest, APointTouchedInItsFirstFramesWaitsForTheNextContact) {
    OpenSeeded(1);
    game()->gameRestart();
    run().Step(1);
    EndlessPoint* point = manager()->p->GetComponentInChildren<EndlessPoint>();
    ASSERT_NE(point, nullptr);
    ASSERT_LT(point->count, EndlessPoint::kSettleFrames);
    player()->transform()->setPosition(point->transform()->position());
    run().Step(2);
    EXPECT_EQ(point->next.get(), nullptr) << "too early";
    // The trigger is 1 unit wide along x, so 3 units away clears it; the first contact must end
    // before a second can begin. The frames spent here also let the point's count go on.
    player()->transform()->setPosition(point->transform()->position() + eng::Vector3{3, 0, 0});
    run().Step(4);
    player()->transform()->setPosition(point->transform()->position());
    run().Step(2);
    EXPECT_NE(point->next.get(), nullptr) << "the next contact counts";
}

TEST_F(EndlessTest, BackgroundsFollowTheRunnerThreeAtATime) {
    OpenSeeded(2);
    EXPECT_EQ(manager()->bb->name().rfind("Background2", 0), 0u);
    EXPECT_FLOAT_EQ(manager()->bb->transform()->position().x, -168);
    EXPECT_EQ(manager()->cc->name().rfind("Background3", 0), 0u);
    EXPECT_FLOAT_EQ(manager()->cc->transform()->position().x, -336);
    EXPECT_FALSE(manager()->aa);
    eng::Ref<eng::GameObject> second = manager()->bb;
    // Just past the -336 where cc stands, the pieces shift by one: the old bb becomes aa, and a
    // new cc is placed at -336 - 168 = -504.
    player()->transform()->setPosition({-337, 1, 0});
    run().Step(1);
    EXPECT_EQ(manager()->aa.get(), second.get());
    EXPECT_EQ(manager()->cc->name().rfind("Background4", 0), 0u);
    EXPECT_FLOAT_EQ(manager()->cc->transform()->position().x, -504);
    player()->transform()->setPosition({-505, 1, 0});
    run().Step(2);
    EXPECT_EQ(manager()->cc->name().rfind("Background1", 0), 0u) << "the four scenes in turn";
    EXPECT_FALSE(second) << "the oldest piece goes";
}

TEST_F(EndlessTest, TheMeterShowsTheBestWholeMetresAndARestartBeginsAgain) {
    OpenSeeded(4);
    EXPECT_EQ(meter(), "0");
    struct Step {
        float x;
        int metres;
        const char* label;
    };
    // The start point is at x = 0; the run goes toward -x.
    const Step steps[] = {{2.5f, 2, "2m"},   // behind the start counts: |floor(2.5)|
                          {-0.5f, 2, "2m"},  // |floor(-0.5)| = 1 is no new best
                          {-12.3f, 13, "13m"}, {-5, 13, "13m"},  // walking back keeps the best
                          {-40, 40, "40m"}};
    // The rows share one run, so their order matters: at -5 the distance is 5, but the 13 of the
    // row before stands.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        player()->transform()->setPosition({s.x, 1, 0});
        run().Step(1);
        EXPECT_EQ(manager()->me, s.metres);
        EXPECT_EQ(meter(), s.label);
    }
    struct Metres {
        float x, sx;
        int metres;
    };
    // The difference is floored before its sign is dropped, so 7.5 from 10 gives floor(-2.5) = -3,
    // hence 3 metres, while 0.5 from 0 gives 0.
    for (const Metres& m :
         {Metres{4, 0, 4}, Metres{0.5f, 0, 0}, Metres{-0.5f, 0, 1}, Metres{7.5f, 10, 3}, Metres{10, 10, 0}})
        EXPECT_EQ(EndlessManager::Metres(m.x, m.sx), m.metres) << m.x << " from " << m.sx;

    game()->gameRestart();
    EXPECT_EQ(manager()->me, 0);
    EXPECT_EQ(meter(), "0");
    // No frame has run since gameRestart(), so the course must be back to its single opening
    // segment as soon as that call returns.
    EXPECT_EQ(live(), std::vector<int>{0});
    EXPECT_EQ(manager()->d, 1);
}

TEST_F(EndlessTest, TheRunsEndKeepsOnlyALongerRecord) {
    struct Case {
        int stored, run;
        bool record;
    };
    for (const Case c : {Case{100, 150, true}, Case{150, 150, false}, Case{150, 90, false}}) {
        SCOPED_TRACE(c.run);
        env().setEndless_Meter(c.stored);
        OpenSeeded(1);
        // The best is set by hand and over() follows with no frame between, so the runner's real
        // distance plays no part.
        manager()->me = c.run;
        manager()->over();
        EXPECT_EQ(manager()->win, c.record);
        EXPECT_EQ(storedInt("endless_top_meter"), c.record ? c.run : c.stored);
    }
}

TEST_F(EndlessTest, MissingBodiesAreNamedAndTheCourseUsesTheOthers) {
    Remove("Resources/Scenes/3/lv_4.prefab.json");
    // Without this, a template cached by an earlier load could stand in for the file just removed.
    eng::Resources::ClearCache();
    OpenSeeded(9);
    EXPECT_EQ(manager()->num, 43);
    EXPECT_EQ(manager()->list[23], nullptr);
    // Taken in turn, scene 3 comes up ten times in segments 0 to 39 but has nine bodies left, so
    // the loop also covers a block that runs out.
    for (int i = 1; i < 40; ++i) Advance();
    EXPECT_EQ(live().size(), 3u) << "the course went on";
}

}  // namespace

namespace {

// Endless mode opens on a high-tier device once every level of scene 1 is done.
TEST_F(EndlessTest, TheMenuShowsEndlessModeOpenOnlyOnTheHighTierAfterSceneOne) {
    struct Case {
        bool high, sceneDone, open;
    };
    host->answer("getAndroidVersion", int32_t{10});  // the tier then follows the screen
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "high " << c.high << ", scene 1 done " << c.sceneDone);
        ForcedTier tier(c.high);
        // 1023 has its ten low bits set and counts as done; 1022 differs in the lowest bit alone,
        // so a single unfinished level keeps the mode shut.
        env().getScene(1)->complete = c.sceneDone ? 1023 : 1022;
        Open("Playing");
        auto* button = new eng::GameObject("EndlessButton");
        auto* sprite = button->AddComponent<eng::ui::UISprite>();
        button->AddComponent<EndlessLock>();
        auto* padlock = new eng::GameObject("Padlock");
        padlock->AddComponent<EndlessLock2>();
        // The Ref turns empty when the padlock is destroyed, where the raw pointer would be left
        // dangling.
        eng::Ref<eng::GameObject> lock = padlock;
        auto* note = new eng::GameObject("Note");
        auto* text = note->AddComponent<eng::ui::UILabel>();
        text->text = "Endless";
        note->AddComponent<EndlessTips>();
        run().Step(1);
        // The lock depends on both conditions, the note on the tier alone: in the second case the
        // button is dim and the padlock stays, yet the text is unchanged.
        EXPECT_EQ(sprite->color.r, c.open ? 1 : 0.5f);
        EXPECT_EQ(static_cast<bool>(lock), !c.open);
        EXPECT_EQ(text->text, c.high ? "Endless" : "Promote your device\nto play EndlessMode.");
    }
}

}  // namespace
