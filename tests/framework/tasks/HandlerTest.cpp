/*
 * Drives the message handler and its coroutine tasks frame by frame on a headless engine.
 * Receivers and routines append short entries to a shared log, so the tests can compare what ran,
 * in which order and in which frame. Immediate messages need no frame, while delayed ones and
 * tasks move only when the engine steps. Tasks report their end through Finished, with true for a
 * manual stop. The last test submits jobs through the task manager, which reach the handler's
 * frames when no registered taker accepts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/tasks/Handler.h"
#include "framework/tasks/TaskManager.h"

namespace {

using Lines = std::vector<std::string>;

struct HandlerTest : ::testing::Test {
    // A frame lasts 0.1 s, so a wait of 2.0 s spans 20 frames. The engine is declared before the
    // handler because members are initialised in that order.
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.1f}};
    Handler* handler = Handler::Instance();
    Lines log;
    eng::LogCapture cap;

    // Logs "name:what", or "name:empty" when the message pointer is null. The receiver captures
    // the fixture, so it must not be called after the test ends.
    Handler::HandlerEvent Receiver(const std::string& name) {
        return [this, name](const Handler::Message* m) {
            log.push_back(name + ":" + (m ? std::to_string(m->what) : std::string("empty")));
        };
    }
};

TEST_F(HandlerTest, IntegerMessagesReachTheirOneReceiverAtOnce) {
    EXPECT_EQ(handler->gameObject()->name(), "_Handler");
    handler->AddHandlerEvent(1, Receiver("first"));
    handler->AddHandlerEvent(1, Receiver("second"));  // replaces
    Handler::HandlerEvent both = Receiver("x");
    both += [this](const Handler::Message*) { log.push_back("y"); };
    // One id holds one event, but that event may carry several callbacks. Both run for a single
    // send, in the order they were added.
    handler->AddHandlerEvent(2, both);
    handler->SendMessage(1);
    handler->SendMessage(Handler::Message{2, std::any(std::string("payload"))});
    handler->SendMessage(3);  // no receiver: nothing
    EXPECT_EQ(log, (Lines{"second:empty", "x:2", "y"}));
    EXPECT_FALSE(handler->GetHandlerEvent(3));
    handler->RemoveHandlerEvent(1);
    handler->SendMessage(1);
    handler->Clear();
    handler->SendMessage(2);
    EXPECT_EQ(log.size(), 3u);
    // Sending to an id without a receiver is silently ignored, but handing over an empty event
    // directly is an error.
    EXPECT_THROW(handler->Handle(Handler::HandlerEvent{}), std::invalid_argument);
    handler->Handle(Receiver("direct"), Handler::Message{9, {}});
    EXPECT_EQ(log.back(), "direct:9");
}

TEST_F(HandlerTest, DelayedMessagesWaitGameTimeAndAFailingOneIsLogged) {
    handler->HandleDelay(Receiver("late"), Handler::Message{4, {}}, 1.0f);
    // Due at the same moment as the next entry, to show that an exception from one receiver
    // neither stops the other nor escapes from Step.
    handler->HandleDelay([](const Handler::Message*) { throw std::runtime_error("receiver broke"); }, 0.5f);
    handler->HandleDelay(Receiver("empty"), 0.5f);
    engine.Step(4);
    EXPECT_TRUE(log.empty());
    // Six frames make 0.6 s, past the 0.5 s delays but short of the 1.0 s one, which the five
    // further frames below cover.
    engine.Step(2);
    EXPECT_EQ(log, (Lines{"empty:empty"}));
    EXPECT_TRUE(cap.contains("Handler: delayed message failed: receiver broke"));
    engine.Step(5);
    EXPECT_EQ(log, (Lines{"empty:empty", "late:4"}));
}

TEST_F(HandlerTest, TheHandlerSurvivesSceneLoadsAndADuplicateRemovesItsObject) {
    auto* extra = new eng::GameObject("extra");
    extra->AddComponent<Handler>();
    engine.Step(1);
    EXPECT_EQ(eng::GameObject::Find("extra"), nullptr);
    // Held as a Ref so that survival can be tested after the load. Comparing it with Instance()
    // then rules out a replacement handler.
    const eng::Ref<Handler> kept(handler);
    engine.NewScene("next");
    ASSERT_TRUE(kept) << "survives the load";
    EXPECT_EQ(Handler::Instance(), kept.get());
}

// Logs three steps with the frame each ran in and waits between them, so there are two waits and
// no wait after the last step. The log is taken by reference and must outlive the routine.
eng::Routine Counting(Lines& log, float wait) {
    for (int i = 0;; ++i) {
        log.push_back("step" + std::to_string(i) + "@" + std::to_string(eng::Time::frameCount()));
        if (i == 2) co_return;
        co_yield eng::WaitSeconds{wait};
    }
}

TEST_F(HandlerTest, TasksStartAFrameLaterKeepTheirWaitsAndReportTheirEnd) {
    std::vector<bool> finished;
    auto task = handler->StartCoroutineWrapper(Counting(log, 2.0f));
    task->Finished.Subscribe([&](bool manual) { finished.push_back(manual); });
    EXPECT_TRUE(task->Running());
    EXPECT_TRUE(log.empty());
    engine.Step(1);
    EXPECT_EQ(log, (Lines{"step0@1"}));
    // Step 0 ran in frame 1, and 2.0 s at 0.1 s a frame puts step 1 in frame 21 and step 2 in
    // frame 41. The steps go a few frames beyond each, to show that nothing extra runs.
    engine.Step(25);
    EXPECT_EQ(log, (Lines{"step0@1", "step1@21"}));
    engine.Step(20);
    EXPECT_EQ(log, (Lines{"step0@1", "step1@21", "step2@41"}));
    EXPECT_EQ(finished, (std::vector<bool>{false}));
    EXPECT_FALSE(task->Running());
}

TEST_F(HandlerTest, PausedTasksHoldAndStoppedOnesReportManual) {
    std::vector<bool> finished;
    auto task = handler->StartCoroutineWrapper(Counting(log, 0.1f));
    task->Finished.Subscribe([&](bool manual) { finished.push_back(manual); });
    engine.Step(1);
    task->Pause();
    // Five paused frames are far longer than the 0.1 s wait, yet no step runs. Frame 7, the first
    // after Unpause, runs the next one.
    engine.Step(5);
    EXPECT_EQ(log, (Lines{"step0@1"}));
    task->Unpause();
    engine.Step(1);
    EXPECT_EQ(log, (Lines{"step0@1", "step1@7"}));
    task->Pause();
    task->Stop();  // reported at the wrapper's next step, also while paused
    engine.Step(1);
    EXPECT_EQ(finished, (std::vector<bool>{true}));
    EXPECT_EQ(log.size(), 2u);

    // Started and stopped in one frame: never advanced, manual one frame later.
    Lines other;
    auto quick = handler->StartCoroutineWrapper(Counting(other, 0.1f));
    std::vector<bool> quickDone;
    quick->Finished.Subscribe([&](bool manual) { quickDone.push_back(manual); });
    quick->Stop();
    engine.Step(1);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(quickDone, (std::vector<bool>{true}));
}

TEST_F(HandlerTest, ATaskRestartedInTheFrameItWasStoppedRunsOnceAndReportsOnce) {
    std::vector<bool> finished;
    auto task = handler->StartCoroutineWrapper(Counting(log, 0.1f));
    task->Finished.Subscribe([&](bool manual) { finished.push_back(manual); });
    engine.Step(1);
    // Start cancels the stop before the wrapper has seen it, so the routine goes on from step 1
    // and its end is reported as natural, not manual.
    task->Stop();
    task->Start();
    engine.Step(5);
    // One wrapper: one step per frame from where the routine stood, and one report.
    EXPECT_EQ(log, (Lines{"step0@1", "step1@2", "step2@3"}));
    EXPECT_EQ(finished, (std::vector<bool>{false}));
}

struct Job : Qv::Tasks::ITask {
    Lines* log;
    int* made;
    Job(Lines* l, int* m) : log(l), made(m) {}
    // Not a coroutine itself, so the count rises as soon as it is called, whereas the body of Run
    // waits for the first advance. That lets the test tell making a routine from running it.
    eng::Routine Process() override {
        ++*made;
        return Run();
    }
    eng::Routine Run() {
        log->push_back("job@" + std::to_string(eng::Time::frameCount()));
        co_return;
    }
};

// Gives a fixed answer and counts how often it was asked.
struct Taker : Qv::Tasks::ITaskHandler {
    bool take;
    int asked = 0;
    explicit Taker(bool t) : take(t) {}
    bool Handle(Qv::Tasks::ITask*) override {
        ++asked;
        return take;
    }
};

TEST_F(HandlerTest, SubmittedTasksGoToEveryHandlerAndRunWhenNoneTakesThem) {
    auto& tm = Qv::Tasks::TaskManager::Instance();
    Taker yes(true), no(false);
    int made = 0;
    tm.Register(&yes);
    tm.Register(&no);
    // Registering the same handler twice has no effect: it is asked once per task, and one
    // Unregister is enough to remove it.
    tm.Register(&yes);
    tm.Submit(std::make_shared<Job>(&log, &made));
    EXPECT_EQ(yes.asked, 1);
    EXPECT_EQ(no.asked, 1);  // asked after the first said yes
    EXPECT_EQ(made, 0);
    tm.Unregister(&yes);
    tm.Submit(std::make_shared<Job>(&log, &made));
    tm.Submit(nullptr);
    // With only the refusing handler left, Submit makes the routine at once, but its body runs in
    // the next frame. The null task adds nothing.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(log.empty());
    engine.Step(1);
    EXPECT_EQ(log, (Lines{"job@1"}));
    // The takers live on this stack while the manager is shared, so both must be unregistered
    // before the test returns.
    tm.Unregister(&no);
}

}  // namespace
