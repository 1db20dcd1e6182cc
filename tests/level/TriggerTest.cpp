/*
 * Puts bodies inside the level's triggers and checks what changes: the finish, the bonus star,
 * scenery placeholders and a standing figure. The finish and star tests open a scene, start the
 * attempt with a touch, set a body on a fixed point and step two frames so that the contact is
 * handled. Results are read from the game controller, the HUD's recorded calls and the analytics
 * log. A frame lasts 0.25 s, so the expected turns and distances follow from the number of steps.
 */
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "level/effects/follow.h"
#include "level/runner/CarController2.h"
#include "level/runner/SmoothFollow.h"
#include "level/triggers/MaxFPS.h"
#include "level/triggers/PlayerTriggerCreator.h"
#include "level/triggers/SceneDeleteTrigger.h"
#include "level/triggers/SceneTrigger.h"
#include "level/triggers/StarShinning.h"
#include "tests/level/LevelFixture.h"

namespace {

using eng::Vector3;

// The finish and the star of the test level. Bodies are set straight onto these points instead of
// running there.
constexpr Vector3 kFinish{-55, 0.5f, 0};
constexpr Vector3 kStar{-40, 0.5f, 0};

class TriggerTest : public LevelTest {
protected:
    // A body that sweeps through the level on its own: a moving obstacle.
    eng::GameObject* Obstacle() {
        // Starts at y = 20, clear of the triggers, and is kinematic, so it stays there until a
        // test moves it.
        auto* g = new eng::GameObject("Ball");
        g->transform()->setPosition({0, 20, 0});
        auto* body = g->AddComponent<eng::Rigidbody>();
        body->setIsKinematic(true);
        g->AddComponent<eng::SphereCollider>()->setRadius(0.5f);
        return g;
    }
    // The runner's ragdoll twin: a bone with a collider below the twin's root.
    eng::GameObject* Twin() {
        // The collider sits on the bone while CarController2 is on the root, so a trigger meets an
        // object that does not itself carry the controller. The root is moved after the bone is
        // attached and takes it along.
        auto* root = new eng::GameObject("Twin");
        root->AddComponent<CarController2>();
        auto* bone = new eng::GameObject("Bip001");
        bone->transform()->SetParent(root->transform());
        bone->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        bone->AddComponent<eng::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
        root->transform()->setPosition({0, 20, 0});
        return root;
    }
    // Needs game()->win to be set, so a test checks that before it relies on this object.
    eng::GameObject* finish() { return game()->win->gameObject(); }
};

TEST_F(TriggerTest, OnlyTheRunnerOrItsTwinReachesTheFinish) {
    struct Case {
        const char* who;
        bool wins;
    };
    for (const Case& c : {Case{"obstacle", false}, Case{"runner", true}, Case{"twin", true}}) {
        SCOPED_TRACE(c.who);
        // The level is opened again for each mover, which gives it an unwon runner and a fresh HUD
        // count: the twin's case expects 1 even though the runner's case has just won.
        Open("Playing");
        Touch();
        eng::GameObject* mover = std::string(c.who) == "runner" ? player()->gameObject()
                                 : std::string(c.who) == "twin" ? Twin()
                                                                : Obstacle();
        // One frame with the mover still away from the finish, so that the move below is what
        // brings it into the trigger.
        run().Step(1);
        ASSERT_TRUE(game()->win);
        mover->transform()->setPosition(kFinish);
        run().Step(2);
        EXPECT_EQ(player()->win, c.wins);
        EXPECT_EQ(hud()->count("Win"), c.wins ? 1u : 0u);
        // A win switches the finish object off, while an obstacle passing through leaves it on for
        // the runner.
        EXPECT_EQ(finish()->activeSelf(), !c.wins);
    }
}

TEST_F(TriggerTest, ASecondFinishDoesNothingAndARestartReArmsTheFinish) {
    Open("Playing");
    Touch();
    eng::Transform* r = player()->transform();
    r->setPosition(kFinish);
    run().Step(2);
    ASSERT_TRUE(player()->win);
    // Called directly, because the finish is already off and can't fire again. Neither the HUD nor
    // the time event may count this second win.
    game()->Win();  // a second win, as the HUD's skip would
    EXPECT_EQ(hud()->count("Win"), 1u);
    EXPECT_EQ(analytics.count("Level_Time"), 1u);

    game()->gameRestart();
    // Checked before any frame runs, so the restart itself has to switch the finish back on.
    EXPECT_TRUE(finish()->activeSelf());
    run().Step(2);
    Touch();
    r->setPosition(kFinish);
    run().Step(2);
    EXPECT_TRUE(player()->win);
    // The scene was not opened again, so this total includes the win of the first attempt.
    EXPECT_EQ(hud()->count("Win"), 2u);
}

TEST_F(TriggerTest, TheBonusStarIsTakenOnceAttemptByAttempt) {
    Open("Playing");
    run().StepSeconds(2);  // the effect sounds are registered
    Touch();
    eng::GameObject* star = game()->star.get();
    ASSERT_TRUE(star);
    EXPECT_EQ(star->name(), "Star");

    // The obstacle stays on the star when the runner arrives, so the star has to be given for the
    // runner with another body inside the trigger.
    Obstacle()->transform()->setPosition(kStar);  // an obstacle takes no star
    run().Step(2);
    EXPECT_EQ(game()->star_num, 0);
    EXPECT_TRUE(star->activeSelf());

    player()->transform()->setPosition(kStar);
    run().Step(2);
    EXPECT_EQ(game()->star_num, 1);
    EXPECT_FALSE(star->activeSelf());
    eng::GameObject* effect = run().Find("StarEffect(Clone)");
    ASSERT_TRUE(effect);
    // The effect follows the runner that took the star, not the place where the star was.
    EXPECT_EQ(effect->GetComponent<follow>()->tt.get(), player()->transform());
    EXPECT_TRUE(run().Find("Effect_star")->GetComponent<eng::AudioSource>()->isPlaying());

    game()->gameRestart();
    EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(game()->star_num, 0);
    // Back to the starting point, so the next move brings the runner into the star again from
    // outside.
    player()->transform()->setPosition({-2, 1, 0});
    run().Step(2);
    Touch();
    player()->transform()->setPosition(kStar);
    run().Step(2);
    // One and not two: the restart set the count to 0, and a star taken in an earlier attempt does
    // not carry over.
    EXPECT_EQ(game()->star_num, 1);
}

TEST_F(TriggerTest, TheBonusStarSpinsAndExistsNeitherOnTheLowTierNorInEndlessMode) {
    Open("Playing");
    eng::Transform* star = game()->star->transform();
    const eng::Quaternion before = star->localRotation();
    run().Step(1);  // a quarter turn about y in 0.25 s at one turn per second
    // The turn is multiplied on the right, which makes it a turn about the star's own y axis.
    EXPECT_NEAR(eng::Math::Angle(star->localRotation(), before * eng::Math::Euler(0, 90, 0)), 0.0f, 1e-3f);

    Open("Playing_low");
    run().Step(1);
    // Both ways to the star are checked, the controller's reference and the child of the level
    // body, so a star that is merely forgotten by the controller would still fail.
    EXPECT_FALSE(game()->star);
    EXPECT_FALSE(run().Find("lv_1(Clone)/Star"));

    // Endless mode builds no body of its own; a star in one of its segments goes.
    Open("Endless");
    eng::GameObject* segment = game()->InitResources("Scenes/1/lv_1");
    run().Step(2);
    EXPECT_FALSE(segment->transform()->Find("Star"));
}

TEST_F(TriggerTest, ScenerySitsInViewOnlyAndIsMadeAgainWhenItsPlaceholderReturns) {
    // The mesh and the prefab are written before the scene opens, so they are in place when the
    // placeholder asks for them.
    Write("Resources/Builtin/Cube.mesh.json", R"({"primitive": "cube"})");
    Write("Resources/Scenery/Tree.prefab.json", R"({"name": "Tree",
      "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Cube"}, {"type": "MeshRenderer"},
                     {"type": "SceneDeleteTrigger"}]})");
    Open("Playing");
    auto* eye = new eng::GameObject("Eye");
    eye->AddComponent<eng::Camera>();  // at the origin, looking along +z
    // The object's name is the same path as the prefab written above, and nothing else set here
    // ties the placeholder to that prefab.
    auto* placeholder = new eng::GameObject("Scenery/Tree");
    placeholder->transform()->setPosition({1, 0, 10});
    placeholder->transform()->setLocalScale({2, 3, 2});
    placeholder->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshPrimitives::box();
    placeholder->AddComponent<eng::MeshRenderer>();
    auto* trigger = placeholder->AddComponent<SceneTrigger>();

    run().Step(2);
    // A Ref turns empty once its object is destroyed, which lets the test ask about the old piece
    // later without touching a dead pointer.
    const eng::Ref<eng::GameObject> piece = trigger->real;
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->transform()->position(), (Vector3{1, 0, 10}));
    EXPECT_EQ(piece->transform()->localScale(), (Vector3{2, 3, 2}));
    EXPECT_TRUE(piece->GetComponent<SceneDeleteTrigger>()->first);
    run().Step(2);
    EXPECT_TRUE(trigger->real);  // kept while seen

    // A half turn about y makes the camera look along -z, so the placeholder at z = 10 is behind
    // it.
    eye->transform()->setEulerAngles({0, 180, 0});  // looking away
    run().Step(2);
    EXPECT_FALSE(trigger->real);
    EXPECT_FALSE(piece) << "the piece out of view is destroyed";
    eye->transform()->setEulerAngles({0, 0, 0});
    run().Step(2);
    ASSERT_TRUE(trigger->real);
    // Compared by id, since a new object could be given the address of the destroyed one.
    EXPECT_NE(trigger->real.id(), piece.id()) << "a new piece";

    // A copy no placeholder made removes itself at its first frame.
    eng::GameObject* stray = game()->InitResources("Scenery/Tree");
    eng::Ref<eng::GameObject> strayRef(stray);
    run().Step(1);
    EXPECT_FALSE(strayRef);
}

TEST_F(TriggerTest, AStandingFigureStaysUprightUntilBumpedThenCollapses) {
    Open("Playing");
    auto* figure = new eng::GameObject("Figure");
    figure->transform()->setPosition({10, 50, 0});
    std::vector<eng::Rigidbody*> parts;
    // The boxes are 0.9 high with centres 1 apart, which leaves a gap of 0.1, so the parts do not
    // bump each other.
    for (float y : {0.0f, 1.0f}) {
        auto* part = new eng::GameObject("Part");
        part->transform()->SetParent(figure->transform());
        part->transform()->setLocalPosition({0, y, 0});
        parts.push_back(part->AddComponent<eng::Rigidbody>());
        part->AddComponent<eng::BoxCollider>()->setSize({0.5f, 0.9f, 0.5f});
    }
    auto* creator = figure->AddComponent<PlayerTriggerCreator>();
    // Tilted on purpose: the figure has to be brought back to no rotation at all within the 2 s
    // that follow.
    figure->transform()->setEulerAngles({0, 0, 30});
    run().Step(8);
    EXPECT_FALSE(creator->dao);
    EXPECT_EQ(creator->rs.size(), 2u);
    EXPECT_NEAR(eng::Math::Angle(figure->transform()->rotation(), eng::Math::Euler(0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(parts[0]->transform()->position().y, 50.0f, 1e-3f);  // no gravity while standing
    EXPECT_FALSE(parts[0]->useGravity());

    auto* ball = new eng::GameObject("Ball");
    // At y = 50.5 with radius 0.3 the ball spans 50.2 to 50.8 and so overlaps the height of both
    // parts, whose facing edges are at 50.45 and 50.55.
    ball->transform()->setPosition({12, 50.5f, 0});
    auto* body = ball->AddComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    ball->AddComponent<eng::SphereCollider>()->setRadius(0.3f);
    // Covers 2 units a frame. The gap to the boxes is 12 - 0.3 - 10.25 = 1.45, so the ball should
    // arrive well inside the 8 frames allowed.
    body->setVelocity({-8, 0, 0});
    ASSERT_TRUE(run().StepUntil([&] { return creator->dao; }, 8));
    EXPECT_TRUE(parts[0]->useGravity());
    EXPECT_TRUE(parts[1]->useGravity());
    run().Step(8);
    EXPECT_LT(parts[0]->transform()->position().y, 49.0f);  // falling for good
    EXPECT_TRUE(creator->dao);
}

TEST_F(TriggerTest, MaxFPSSetsTheTargetFrameRateAndSwitchesItselfOff) {
    Open("Playing");
    auto* g = new eng::GameObject("Fps");
    // Inactive while it is set up, so the component does not act on its default of 60 before the
    // test has put 30 in its place.
    g->SetActive(false);
    auto* fps = g->AddComponent<MaxFPS>();
    EXPECT_EQ(fps->maxFPS, 60);
    fps->maxFPS = 30;
    g->SetActive(true);
    // No frame is stepped in between: activating the object is enough to set the rate and switch
    // the component off.
    EXPECT_EQ(eng::Time::targetFrameRate(), 30);
    EXPECT_FALSE(fps->enabled());
}

TEST_F(TriggerTest, TheStarShineFacesTheCameraPitchAndTurnsAboutItsOwnZ) {
    Open("Playing");
    ASSERT_TRUE(game()->camera);
    game()->camera->transform()->setEulerAngles({20, 0, 0});
    auto* g = new eng::GameObject("Shine");
    g->AddComponent<StarShinning>()->speed = 90;
    run().Step(1);
    const Vector3 e = g->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    // 90 degrees a second for one frame of 0.25 s gives 22.5.
    EXPECT_NEAR(e.z, 22.5f, 1e-3f);
}

}  // namespace
