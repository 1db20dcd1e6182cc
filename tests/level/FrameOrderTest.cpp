// The level's after-frame order: moving platforms, the runner, the ragdoll twin,
// the camera — whatever order the scene and the level build made them in.
#include <string>
#include <vector>

#include "engine/ExecutionOrder.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "level/LevelFrameOrder.h"
#include "level/PlatForm.h"
#include "level/markers/CameraPoint.h"
#include "level/obstacles/MovePlatformReset.h"
#include "level/obstacles/movedimian.h"
#include "level/runner/CarController2.h"
#include "level/runner/SmoothFollow.h"
#include "tests/level/RunnerFixture.h"

namespace {

std::vector<std::string> g_late;

// Stands in for the obstacles that move platforms; they carry kPlatforms.
class PlatformMover : public eng::Component {
    ENG_OBJECT(PlatformMover, eng::Component)
    void LateUpdate() override { g_late.push_back("platform"); }
};
// The level's own types, recording their after-frame call; they keep their
// base's place.
class NotedRunner : public ThirdPersonController {
    ENG_OBJECT(NotedRunner, ThirdPersonController)
    void LateUpdate() override {
        g_late.push_back("runner");
        ThirdPersonController::LateUpdate();
    }
};
class NotedTwin : public CarController2 {
    ENG_OBJECT(NotedTwin, CarController2)
    void LateUpdate() override {
        g_late.push_back("ragdoll");
        CarController2::LateUpdate();
    }
};
class NotedCamera : public SmoothFollow {
    ENG_OBJECT(NotedCamera, SmoothFollow)
    void LateUpdate() override {
        g_late.push_back("camera");
        SmoothFollow::LateUpdate();
    }
};

}  // namespace

ENG_REGISTER(PlatformMover) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms});
}
ENG_REGISTER(NotedRunner) {}
ENG_REGISTER(NotedTwin) {}
ENG_REGISTER(NotedCamera) {}

namespace {

TEST(LevelFrameOrderTest, AfterTheFrameComePlatformsThenRunnerThenRagdollThenCamera) {
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    // Made in the opposite order, twice over.
    for (int round = 0; round < 2; ++round) {
        (new eng::GameObject("camera"))->AddComponent<NotedCamera>();
        (new eng::GameObject("twin"))->AddComponent<NotedTwin>();
        (new eng::GameObject("runner"))->AddComponent<NotedRunner>();
        (new eng::GameObject("platform"))->AddComponent<PlatformMover>();
    }
    engine.Step(1);
    g_late.clear();
    engine.Step(1);
    const std::vector<std::string> want = {"platform", "platform", "runner", "runner",
                                           "ragdoll",  "ragdoll",  "camera", "camera"};
    EXPECT_EQ(g_late, want);
}

// The scene holds the camera before the controller that builds the runner; the
// camera still frames the runner where the runner's after-frame carry left it.
TEST_F(RunnerTest, TheCameraFramesTheRunnerWhereItsCarryLeftItThisFrame) {
    ThirdPersonController& r = Begin();
    run().Tap(kLeft, 0);
    run().Step(5);
    SmoothFollow* camera = game()->camera.get();
    ASSERT_TRUE(camera);
    ASSERT_FALSE(r.cp) << "no camera point: the camera keeps 0.4 to the runner's +x side";
    r.platformSpeed = {-5, 0, 0};
    for (int i = 0; i < 5; ++i) {
        run().Step(1);
        const eng::Vector3 target = r.body ? r.body->position() : pos();
        EXPECT_NEAR(camera->transform()->position().x, target.x + 0.4f, 1e-4f) << "frame " << i;
    }
}

// A real shuttle made after the runner woke (so waking order alone would walk the
// runner first): the runner standing on it keeps its place on it over several legs.
// Carried before the shuttle moved, it would miss the first step of every leg.
TEST_F(RunnerTest, ARunnerOnAShuttleMadeAfterItKeepsItsPlaceOnItLegAfterLeg) {
    ThirdPersonController& r = Begin();
    auto* shuttle = new eng::GameObject("Shuttle");
    shuttle->setLayer(16);
    shuttle->transform()->setPosition({-8, 1.4f, 0});
    shuttle->AddComponent<eng::BoxCollider>()->setSize({3, 0.2f, 2});
    shuttle->AddComponent<PlatForm>();
    shuttle->AddComponent<MovePlatformReset>();
    auto* m = shuttle->AddComponent<movedimian>();
    m->start = {-8, 1.4f, 0};
    m->end = {-12, 1.4f, 0};
    m->wait_time = 0.2f;
    in().TouchDown(0, kLeft);  // play starts; the runner stands
    run().Step(1);
    in().TouchUp(0, kLeft);
    run().Step(1);
    r.transform()->setPosition({-8, 2.5f, 0});
    ASSERT_TRUE(run().StepUntil([&] { return r.grounded && r.platform.get() == shuttle && !m->moving(); }, 100));
    const float offset = r.transform()->position().x - shuttle->transform()->position().x;
    int legs = 0;
    for (int i = 0; i < 300 && legs < 4; ++i) {
        const bool was = m->moving();
        run().Step(1);
        if (was && !m->moving()) ++legs;
        ASSERT_NEAR(r.transform()->position().x - shuttle->transform()->position().x, offset, 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(legs, 4);
    EXPECT_TRUE(r.isControllable);
}

}  // namespace
