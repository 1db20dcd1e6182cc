// Checkpoints and camera points sorted on the controller's seventh frame, the
// follow camera framing the runner by the camera point in force, and the
// tutorial's six prompts.
#include "engine/LaunchOptions.h"
#include "engine/input/KeyCode.h"
#include "level/markers/CPManager.h"
#include "level/markers/CameraPoint.h"
#include "level/markers/CheckManager.h"
#include "level/markers/CheckPoint.h"
#include "level/runner/SmoothFollow.h"
#include "level/runner/TextController.h"
#include "tests/level/RunnerFixture.h"

namespace {

// Runs the level with two managers and a set of markers placed in the scene, so the sort has known
// x positions to order and link.
class MarkerCameraTest : public RunnerTest {
protected:
    // Ends in a comma because the scene writer puts these members straight before the controller's
    // "ui" member. Both references name the one "Managers" object and pick their manager by
    // component.
    static constexpr const char* kManagers =
        R"("cp": {"ref": "Managers", "component": "CPManager"},
           "check_manager": {"ref": "Managers", "component": "CheckManager"}, )";

    // Builds one scene object at the given x, with y and z at 0. The trailing comma is needed
    // because the fixture writes further objects after it.
    static std::string Marker(const std::string& name, float x, const std::string& component) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [)" +
               component + "]},";
    }
    // The checkpoints stand out of order, at x = -10, 5 and -3, so the expected C2, C3, C1 can
    // only come from sorting. P2 and P2b share x = -50 to make the duplicate.
    static std::string Markers() {
        return R"({"name": "Managers", "components": [{"type": "CPManager"}, {"type": "CheckManager"}]},)" +
               Marker("C1", -10, R"({"type": "CheckPoint"})") + Marker("C2", 5, R"({"type": "CheckPoint"})") +
               Marker("C3", -3, R"({"type": "CheckPoint"})") +
               Marker("P1", 50, R"({"type": "CameraPoint", "distance": [1, 2, 8]})") +
               Marker("P2", -50, R"({"type": "CameraPoint", "distance": [2, 4, 9]})") +
               Marker("P2b", -50, R"({"type": "CameraPoint", "distance": [5, 5, 5]})");
    }
    // Only for objects known to be in the scene: Find gives null for a missing one, so the check
    // for the dropped duplicate calls Find itself.
    eng::Transform* named(const std::string& n) { return run().Find(n)->transform(); }
    eng::Vector3 camera() { return game()->camera->transform()->position(); }
};

TEST_F(MarkerCameraTest, CheckpointsRingByDecreasingXAndTheFirstIsTheRunners) {
    ThirdPersonController& r = Begin(kManagers, Markers());
    EXPECT_EQ(r.checkpoint.get(), named("C2"));
    EXPECT_EQ(named("C2")->gameObject()->GetComponent<CheckPoint>()->next.get(), named("C3"));
    EXPECT_EQ(named("C3")->gameObject()->GetComponent<CheckPoint>()->next.get(), named("C1"));
    // The last checkpoint, at x = -10, links back to the first at x = 5, which closes the ring.
    EXPECT_EQ(named("C1")->gameObject()->GetComponent<CheckPoint>()->next.get(), named("C2"));
    EXPECT_EQ(game()->check_manager->num(), 0);  // a new batch
}

TEST_F(MarkerCameraTest, TheNextKeySkipsToTheFollowingCheckpointOnlyInDevelopmentBuilds) {
    ThirdPersonController& r = Begin(kManagers, Markers());
    run().Tap(kLeft, 0);
    in().PressKey(eng::KeyCode::N);
    run().Step(2);
    // Without the dev option the key press leaves the runner on the first checkpoint.
    EXPECT_EQ(r.checkpoint.get(), named("C2"));
    eng::LaunchOptions::Set("dev", "1");
    in().PressKey(eng::KeyCode::N);
    run().Step(2);
    // The option is set statically and outlives the scene, so it is cleared here to keep it from
    // later tests.
    eng::LaunchOptions::Clear();
    EXPECT_EQ(r.checkpoint.get(), named("C3"));
}

TEST_F(MarkerCameraTest, CameraPointsChainAndADuplicateXIsDropped) {
    ThirdPersonController& r = Begin(kManagers, Markers());
    CameraPoint* first = named("P1")->gameObject()->GetComponent<CameraPoint>();
    ASSERT_EQ(r.cp.get(), first);
    // An assertion that stops the test, since the lines below go through this link.
    ASSERT_TRUE(first->next);
    EXPECT_EQ(first->next->last.get(), first);
    EXPECT_FALSE(first->next->next);
    // Exactly one of the two points at x = -50 is left.
    EXPECT_EQ((run().Find("P2") ? 1 : 0) + (run().Find("P2b") ? 1 : 0), 1);

    // A second batch chains after the last kept point.
    auto* extra = new eng::GameObject("P3");
    // x = -90 lies beyond the kept point at -50, so the new point continues the decreasing order.
    extra->transform()->setPosition({-90, 0, 0});
    CameraPoint* p3 = extra->AddComponent<CameraPoint>();
    run().Step(1);
    EXPECT_EQ(game()->cp->num(), 1);
    game()->cp->sort();
    EXPECT_EQ(first->next->next.get(), p3);
    EXPECT_EQ(p3->last.get(), first->next.get());

    // An empty batch clears the chain's end: the batch after it is not linked on.
    game()->cp->sort();
    // The manager's own end of chain is cleared, while the links already made between points stay.
    EXPECT_FALSE(game()->cp->last);
    auto* later = new eng::GameObject("P4");
    later->transform()->setPosition({-130, 0, 0});
    CameraPoint* p4 = later->AddComponent<CameraPoint>();
    run().Step(1);
    game()->cp->sort();
    EXPECT_FALSE(p3->next);
    EXPECT_FALSE(p4->last);
    EXPECT_EQ(game()->cp->last.id(), p4->id());
}

TEST_F(MarkerCameraTest, CameraFramesTheRunnerByThePointsDistanceAndGlidesOverTwentyFrames) {
    ThirdPersonController& r = Begin(kManagers, Markers());
    run().Step(1);
    const eng::Vector3 a = r.transform()->position();
    // Both points at height 0: the base height is 0.
    EXPECT_NEAR(camera().x, a.x + 1, 1e-3f);
    // Height comes from the base height plus the distance's y, 0 + 2, and not from the runner's
    // own y, unlike x and z.
    EXPECT_NEAR(camera().y, 2, 1e-3f);
    EXPECT_NEAR(camera().z, a.z + 8, 1e-3f);

    // Only x changes, from 1 to 3. After 10 of the 20 frames the glide has covered half of the
    // difference: 1 + 2 * 10 / 20 = 2.
    r.cp->distance = {3, 2, 8};
    run().Step(10);
    EXPECT_NEAR(game()->camera->distance.x, 2, 1e-3f);  // half way
    // These make 21 frames in all, one past the glide's length, so the distance can be compared
    // exactly.
    run().Step(11);
    EXPECT_EQ(game()->camera->distance, (eng::Vector3{3, 2, 8}));
    EXPECT_NEAR(camera().x, r.transform()->position().x + 3, 1e-3f);
}

TEST_F(MarkerCameraTest, WithoutCameraPointsTheSortStillLeavesTheCameraFollowing) {
    // Both managers are present but have no markers to sort, so the runner gets neither a camera
    // point nor a checkpoint.
    ThirdPersonController& r = Begin(kManagers, R"({"name": "Managers", "components": [{"type": "CPManager"},
                                                    {"type": "CheckManager"}]},)");
    EXPECT_FALSE(r.cp);
    EXPECT_FALSE(r.checkpoint);
    run().Step(1);
    // With no point in force the camera keeps an offset of its own, 0.4 in x and 7 in z.
    EXPECT_NEAR(camera().x, r.transform()->position().x + 0.4f, 1e-3f);
    EXPECT_NEAR(camera().z, r.transform()->position().z + 7, 1e-3f);
    r.Relive();  // no checkpoint: back at the start
    EXPECT_NEAR(r.transform()->position().x, r.startPosition->position().x, 1e-4f);
}

class TutorialTest : public RunnerTest {};

TEST_F(TutorialTest, TheSixPromptsOpenAndCloseOnWhatTheyAsk) {
    Open("Noviceguidance");
    run().Step(5);
    TextController* tc = game()->gameObject()->GetComponent<TextController>();
    ASSERT_TRUE(tc);
    // Six plain objects serve as pages, with the index being the step. They must be in place
    // before the tap, which opens page 0.
    for (int i = 0; i < 6; ++i) tc->GesturePage.emplace_back(new eng::GameObject("Page" + std::to_string(i)));
    run().Tap(kRight, 0);  // the start of play opens the first prompt
    EXPECT_EQ(tc->num, 0);
    EXPECT_TRUE(tc->GesturePage[0]->activeSelf());
    EXPECT_FALSE(tc->GesturePage[1]->activeSelf());

    ThirdPersonController& r = *player();
    // Each act sets the runner state that its prompt waits for. Steps 0 and 1 differ in direction,
    // and step 4 needs a jump and speed together.
    struct Case {
        int step;
        void (*act)(ThirdPersonController&);
    } cases[] = {
        {0, [](ThirdPersonController& c) { c.moveSpeed = 4, c.movingBack = false; }},
        {1, [](ThirdPersonController& c) { c.moveSpeed = 2, c.movingBack = true; }},
        {2, [](ThirdPersonController& c) { c.jumping = true; }},
        {3, [](ThirdPersonController& c) { c.isCrouching = true; }},
        {4, [](ThirdPersonController& c) { c.jumping = true, c.moveSpeed = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        tc->ShowGesture(c.step);
        // Clears what the previous case left, which could otherwise close this prompt at once.
        // Update is called by hand and no frame runs in between, so the fields hold just what is
        // set here.
        r.moveSpeed = 0, r.movingBack = false, r.jumping = false, r.isCrouching = false;
        tc->Update();
        EXPECT_EQ(tc->num, c.step);  // not done yet
        EXPECT_TRUE(tc->GesturePage[c.step]->activeSelf());
        c.act(r);
        tc->Update();
        EXPECT_EQ(tc->num, -1);
        EXPECT_FALSE(tc->GesturePage[c.step]->activeSelf());
    }
    // Stuck: the last prompt, again every time.
    for (int round = 0; round < 2; ++round) {
        // The flag alone raises prompt 5, without ShowGesture, and clearing it closes the prompt.
        // The second round shows that this is not a one-time prompt.
        r.isRestart = true;
        tc->Update();
        EXPECT_EQ(tc->num, 5);
        EXPECT_TRUE(tc->GesturePage[5]->activeSelf());
        r.isRestart = false;
        tc->Update();
        EXPECT_EQ(tc->num, -1);
    }
    // The win closes everything for good.
    tc->ShowGesture(2);
    r.win = true;
    tc->Update();
    EXPECT_FALSE(tc->GesturePage[2]->activeSelf());
    EXPECT_FALSE(tc->enabled());
}

}  // namespace
