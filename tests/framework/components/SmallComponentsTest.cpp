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

struct TimerTest : ::testing::Test {
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.25f}};  // exact in binary
    Timer* timer = Timer::GetInstance("clock");
    std::vector<E> events;
    void SetUp() override {
        engine.Step(1);  // Start has run
        timer->onTimerEvent.Subscribe([this](E e) {
            if (e != E::OnUpdate) events.push_back(e);
        });
    }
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
    Seconds(5.75f);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 9.75f);
    EXPECT_TRUE(timer->isRunning);
    std::vector<E> lastFrame;
    timer->onTimerEvent.Subscribe([&](E e) { lastFrame.push_back(e); });
    engine.Step(1);  // 10 s counted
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

TEST_F(TimerTest, NoLimitNeverEndsAndTimeUpOnlyReports) {
    timer->StartTimer();
    timer->TimeUp();
    Seconds(100);
    EXPECT_TRUE(timer->isRunning);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 100);
    EXPECT_EQ(events, (std::vector<E>{E::OnStart, E::OnTimeUp}));
    timer->Toggle();
    timer->Toggle();
    EXPECT_EQ(events.back(), E::OnContinue);
}

TEST(DistanceTest, SendsItsMessageEveryFrameTheConditionHolds) {
    eng::Engine engine;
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
    target->setLocalPosition({5, 0, 0});
    engine.Step(2);
    EXPECT_EQ(counter->matches, 3);
    EXPECT_EQ(counter->near, 3);
    auto& listeners = root->GetComponent<Distance>()->distanceListeners;
    EXPECT_EQ(listeners[0].listenerMethodName, "OnMatch");
    EXPECT_FLOAT_EQ(listeners[0].GetDistance(), 5);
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
    EXPECT_EQ(target->GetComponent<FollowerCameraTarget>()->followerCamera.get(), follower);
    const eng::Quaternion tilt = eng::Math::Euler(10, 0, 0);
    const eng::Vector3 want = tilt * eng::Vector3{0, 2, -5};
    const eng::Vector3 got = follower->transform()->position();
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
    EXPECT_NEAR(eng::Math::Angle(follower->transform()->rotation(), tilt), 0, 1e-3f);

    target->transform()->setPosition({1, 0, 0});
    target->transform()->setEulerAngles({0, 90, 0});
    engine.Step(1);
    const eng::Quaternion turned = eng::Math::Euler(0, 90, 0) * tilt;
    const eng::Vector3 want2 = eng::Vector3{1, 0, 0} + turned * eng::Vector3{0, 2, -5};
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
    EXPECT_EQ(g->transform()->position(), (eng::Vector3{1, 2, 3}));
}

}  // namespace
