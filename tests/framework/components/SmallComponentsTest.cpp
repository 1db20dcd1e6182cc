/*
 * Drives the timer, distance, follower camera and aaaaa components through a real engine and
 * checks the state they leave after a known number of frames. The engine comes first, then the
 * objects, then the steps, because the results are read after frames have run. The timer tests
 * share a fixture whose fixed frame time turns seconds into frame counts. The distance test builds
 * its scene from JSON and counts the messages that arrive at a small registered component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectBuilder.h"
#include "engine/Time.h"
#include "framework/components/Distance.h"
#include "framework/components/FollowerCamera.h"
#include "framework/components/FollowerCameraTarget.h"
#include "framework/components/Timer.h"
#include "framework/components/aaaaa.h"

namespace {

// Distance reaches these methods by their names as strings, so both have to be registered below.
class MatchCounter : public eng::Component {
    ENG_OBJECT(MatchCounter, eng::Component)
    int matches = 0;
    int near = 0;
    void OnMatch() { ++matches; }
    void Near() { ++near; }
};

}  // namespace

ENG_REGISTER(MatchCounter) {
    ENG_METHOD(OnMatch);
    ENG_METHOD(Near);
}

namespace {

using E = Timer::TimerEvent;

// Members are built in declaration order, so the engine exists before GetInstance is called for
// the timer.
struct TimerTest : ::testing::Test {
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.25f}};  // exact in binary
    Timer* timer = Timer::GetInstance("clock");
    std::vector<E> events;
    void SetUp() override {
        engine.Step(1);  // Start has run
        // OnUpdate is filtered out so that the list holds only changes of state and can be
        // compared whole.
        timer->onTimerEvent.Subscribe([this](E e) {
            if (e != E::OnUpdate) events.push_back(e);
        });
    }
    // The cast truncates, so s should be a multiple of 0.25: 5.75 gives 23 frames, but 0.3 would
    // give only 1.
    void Seconds(float s) { engine.Step(static_cast<int>(s / 0.25f)); }
};

TEST_F(TimerTest, PauseThenContinueThenTheLimit) {
    EXPECT_EQ(Timer::GetInstance("clock"), timer);
    timer->StartTimer(10);
    Seconds(4);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 4);
    timer->Pause();
    Seconds(3);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 4);
    timer->Continue();
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 4);
    // 4 s and 5.75 s make 9.75 s, one frame short of the limit, so the single step further down is
    // the one that reaches it.
    Seconds(5.75f);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 9.75f);
    EXPECT_TRUE(timer->isRunning);
    std::vector<E> lastFrame;
    timer->onTimerEvent.Subscribe([&](E e) { lastFrame.push_back(e); });
    engine.Step(1);  // 10 s counted
    // On the final frame the stop is sent before the time-up report, and the update still follows
    // both.
    EXPECT_EQ(lastFrame, (std::vector<E>{E::OnStop, E::OnTimeUp, E::OnUpdate}));
    EXPECT_FALSE(timer->isRunning);
    EXPECT_EQ(events, (std::vector<E>{E::OnStart, E::OnPause, E::OnContinue, E::OnStop, E::OnTimeUp}));
}

TEST_F(TimerTest, AStoppedTimerReadsZeroAfterAPause) {
    timer->StartTimer(5);
    Seconds(1);
    timer->Pause();
    Seconds(3);
    timer->Continue();
    // 1 s was counted before the pause, so 4 of these 5 s reach the limit and the last one passes
    // with the timer stopped.
    Seconds(5);  // the limit falls within
    EXPECT_FALSE(timer->isRunning);
    Seconds(2);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 0);
    timer->Continue();  // counts on from 0
    Seconds(1);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 1);
    timer->Stop();
    Seconds(1);
    timer->Pause();  // pausing a stopped timer loses nothing
    Seconds(1);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 0);
}

TEST_F(TimerTest, PauseMovesTheOpenPauseToNowAlsoWhenNotRunning) {
    timer->StartTimer();
    Seconds(4);
    timer->Pause();
    timer->setEnabled(false);  // no frame steps: the pause does not move on by itself
    Seconds(3);
    timer->Pause();  // already paused: the pause now begins here
    timer->setEnabled(true);
    timer->Continue();
    engine.Step(1);
    // 4 s before the first pause, 3 s while disabled and one frame of 0.25 s after Continue.
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 7.25f);  // the 3 s before the second pause count
}

TEST_F(TimerTest, NoLimitNeverEndsAndTimeUpOnlyReports) {
    timer->StartTimer();
    // Called by hand, this sends its event without ending the count: the 100 s below still add up.
    timer->TimeUp();
    Seconds(100);
    EXPECT_TRUE(timer->isRunning);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 100);
    EXPECT_EQ(events, (std::vector<E>{E::OnStart, E::OnTimeUp}));
    // The timer is running, so the first Toggle pauses it and the second continues it.
    timer->Toggle();
    timer->Toggle();
    EXPECT_EQ(events.back(), E::OnContinue);
}

TEST(DistanceTest, SendsItsMessageEveryFrameTheConditionHolds) {
    eng::Engine engine;
    // L stays at the origin and T starts 6 away, where the first two entries hold. The first entry
    // names no method and falls back to OnMatch. The third has no listener, and the frames must
    // get past it.
    const eng::Json node = eng::Json::parse(R"({
        "name": "Watch",
        "components": [ { "type": "Distance", "distanceListeners": [
            { "listener": { "ref": "L" }, "target": { "ref": "T" }, "DstDistance": 5, "distanceType": 0 },
            { "listener": { "ref": "L" }, "listenerMethodName": "Near", "target": { "ref": "T" }, "DstDistance": 6, "distanceType": 2 },
            { "listener": null, "target": { "ref": "T" }, "DstDistance": 1, "distanceType": 1 } ] } ],
        "children": [
            { "name": "L", "components": [ { "type": "MatchCounter" } ] },
            { "name": "T", "position": [6, 0, 0] } ]})");
    eng::GameObject* root = eng::ObjectBuilder::BuildNode(node, "distance.json", nullptr);
    auto* counter = root->transform()->Find("L")->gameObject()->GetComponent<MatchCounter>();
    eng::Transform* target = root->transform()->Find("T");
    engine.Step(3);
    EXPECT_EQ(counter->matches, 3);
    EXPECT_EQ(counter->near, 3);  // exactly 6
    // At 5 the first entry fails too, so type 0 with a distance of 5 does not hold on equality.
    target->setLocalPosition({5, 0, 0});
    engine.Step(2);
    EXPECT_EQ(counter->matches, 3);
    EXPECT_EQ(counter->near, 3);
    auto& listeners = root->GetComponent<Distance>()->distanceListeners;
    EXPECT_EQ(listeners[0].listenerMethodName, "OnMatch");
    EXPECT_FLOAT_EQ(listeners[0].GetDistance(), 5);
    // Without a listener there is nothing to measure from, so asking directly throws, although the
    // frames above ran on with this entry in the list.
    EXPECT_THROW(listeners[2].GetDistance(), std::logic_error);
}

TEST(FollowerCameraTest, SitsAtItsOffsetInItsOwnTurnedFrame) {
    eng::Engine engine;
    auto* target = new eng::GameObject("player");
    auto* follower = (new eng::GameObject("camera"))->AddComponent<FollowerCamera>();
    follower->target = target;
    follower->targetPositionOffset = {0, 2, -5};
    follower->targetRotationOffset = {10, 0, 0};
    engine.Step(1);
    // The test adds no FollowerCameraTarget itself; it appears on the target within the first
    // step, linked back to the follower.
    EXPECT_EQ(target->GetComponent<FollowerCameraTarget>()->followerCamera.get(), follower);
    // 2 up and 5 back in a frame tilted 10 degrees about x:
    // (0, 2 cos 10 + 5 sin 10, 2 sin 10 - 5 cos 10).
    const eng::Vector3 want{0, 2.837857f, -4.576743f};
    const eng::Vector3 got = follower->transform()->position();
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
    const eng::Vector3 forward = follower->transform()->forward();  // (0, -sin 10, cos 10)
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(forward.y, -0.173648f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.984808f, 1e-5f);

    // The target at (1, 0, 0) turned 90 degrees about y: the offset turns with it.
    target->transform()->setPosition({1, 0, 0});
    target->transform()->setEulerAngles({0, 90, 0});
    engine.Step(1);
    // A turn of 90 degrees about y takes (x, y, z) to (z, y, -x), so the earlier offset becomes
    // (-4.576743, 2.837857, 0), and the target's x of 1 brings it to -3.576743.
    const eng::Vector3 want2{-3.576743f, 2.837857f, 0};
    EXPECT_NEAR(glm::distance(follower->transform()->position(), want2), 0, 1e-4f);

    eng::Destroy(target);
    engine.Step(2);  // a lost target leaves the camera where it was
    EXPECT_NEAR(glm::distance(follower->transform()->position(), want2), 0, 1e-4f);
}

TEST(AaaaaTest, KeepsItsPosition) {
    eng::Engine engine;
    auto* g = new eng::GameObject("a");
    g->AddComponent<aaaaa>();
    g->transform()->setPosition({1, 2, 3});
    engine.Step(3);
    // Compared without a tolerance, so even a tiny drift over the three frames would fail.
    EXPECT_EQ(g->transform()->position(), (eng::Vector3{1, 2, 3}));
}

}  // namespace
