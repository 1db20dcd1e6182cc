/*
 * Checks how the engine runs coroutine routines: StartRoutine runs one to its first yield at once,
 * and Step resumes it when the yielded wait is over. Most sample routines write to a log or
 * counter passed by reference, from which the tests read how far each got, so that storage must
 * outlive the routine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

class Host : public eng::Component {
    ENG_OBJECT(Host, eng::Component)
};

struct RoutineTest : ::testing::Test {
    // Declared first, so it is built before host, whose initialiser creates a game object.
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.1f}};
    std::vector<std::string> log;
    Host* host = (new eng::GameObject("host"))->AddComponent<Host>();
};

}  // namespace

ENG_REGISTER(Host) {}

namespace {

eng::Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner.begin");
    co_yield eng::NextFrame{};
    log.push_back("inner.end");
}

eng::Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer.begin@" + std::to_string(eng::Time::frameCount()));
    // Outer goes on once Inner has ended, in that same frame: both inner.end and outer.after-inner
    // belong to frame 1.
    co_yield Inner(log);
    log.push_back("outer.after-inner@" + std::to_string(eng::Time::frameCount()));
    co_yield eng::WaitSeconds{0.25f};
    log.push_back("outer.after-wait@" + std::to_string(eng::Time::frameCount()));
}

TEST_F(RoutineTest, RunsToFirstYieldAtOnceThenFollowsWaits) {
    host->StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer.begin@0", "inner.begin"}));
    engine.Step(1);
    EXPECT_EQ(log.back(), "outer.after-inner@1");
    engine.Step(2);  // t = 0.3 at frame 3; the wait ends at t >= 0.35
    EXPECT_EQ(log.size(), 4u);
    engine.Step(1);
    EXPECT_EQ(log.back(), "outer.after-wait@4");
}

eng::Routine Ticker(int& n) {
    for (;;) {
        // Counted before the wait, so the total is 1 as soon as the routine is started.
        ++n;
        co_yield eng::WaitSeconds{0.1f};
    }
}

eng::Routine RealTicker(int& n) {
    for (;;) {
        ++n;
        co_yield eng::WaitRealSeconds{0.1f};
    }
}

TEST_F(RoutineTest, ScaledWaitsPauseRealWaitsDoNot) {
    int scaled = 0, real = 0;
    host->StartRoutine(Ticker(scaled));
    host->StartRoutine(RealTicker(real));
    eng::Time::setTimeScale(0);
    engine.Step(5);
    EXPECT_EQ(scaled, 1);
    // One at the start plus one for each of five frames makes 6; the bound lets one wait end late.
    EXPECT_GE(real, 5);
    eng::Time::setTimeScale(1);
    engine.Step(3);
    EXPECT_GE(scaled, 3);
}

TEST_F(RoutineTest, StopsWithOwnerAndOnDeactivation) {
    int n = 0;
    host->StartRoutine(Ticker(n));
    engine.Step(2);
    int before = n;
    host->gameObject()->SetActive(false);
    engine.Step(3);
    EXPECT_EQ(n, before);
    host->gameObject()->SetActive(true);
    auto h = host->StartRoutine(Ticker(n));
    EXPECT_TRUE(engine.routines().Running(h));
    eng::Destroy(host->gameObject());
    engine.Step(1);
    EXPECT_FALSE(engine.routines().Running(h));
    // Both tickers are gone: deactivation ended the first one, and reactivation did not revive it.
    EXPECT_EQ(engine.routines().count(), 0u);
}

eng::Routine Throws() {
    // Puts the throw inside a Step, as code before the first yield would run within StartRoutine.
    co_yield eng::NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheRoutine) {
    eng::LogCapture cap;
    auto h = host->StartRoutine(Throws());
    engine.Step(2);
    EXPECT_FALSE(engine.routines().Running(h));
    EXPECT_TRUE(cap.contains("routine failed"));
}

TEST_F(RoutineTest, SteppedByHandHandsOnTheWait) {
    // The enumerator view the framework's state machine uses.
    eng::Routine r = Outer(log);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<eng::Routine>>(r.Current()));
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<eng::WaitSeconds>(r.Current()));
    EXPECT_FLOAT_EQ(std::get<eng::WaitSeconds>(r.Current()).seconds, 0.25f);
    // Stepping by hand does not wait: Outer runs to its end without the 0.25 s passing.
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.Done());
}

TEST_F(RoutineTest, WaitsOnAsyncSceneLoad) {
    std::shared_ptr<eng::AsyncOperation> op = std::make_shared<eng::AsyncOperation>();
    bool resumed = false;
    // Captures nothing: a coroutine lambda's captures live in the closure, while its parameters
    // are kept in the coroutine frame.
    auto waiter = [](std::shared_ptr<eng::AsyncOperation> o, bool& flag) -> eng::Routine {
        co_yield o;
        flag = true;
    };
    host->StartRoutine(waiter(op, resumed));
    engine.Step(2);
    EXPECT_FALSE(resumed);
    op->finish();
    engine.Step(1);
    EXPECT_TRUE(resumed);
}

}  // namespace
