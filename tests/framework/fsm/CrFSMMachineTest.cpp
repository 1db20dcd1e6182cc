/*
 * Drives a state machine whose transitions are coroutines and checks which routine runs in which
 * frame. The test states log one numbered line per frame, and the fixture starts the machine's
 * main loop on a host component and steps the engine. Changes run exit and then enter; interrupts
 * run pause, the other state's enter and exit, and then continue. Requests are queued and picked
 * up by the main loop, so tests place them between engine steps to hit a chosen moment. The final
 * test replays a longer scripted run and compares its log with an expected timeline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/fsm/CrFSMMachine.h"
#include "framework/fsm/CrFSMTest.h"

namespace {

enum class S { A, B, C };
// A value other than A or B comes out as "C", so a new enumerator would need its own branch here.
const char* Name(S s) { return s == S::A ? "A" : s == S::B ? "B" : "C"; }

struct Target {
    std::vector<std::string> log;
};

// Each routine logs kind:name:1..steps, one line per frame.
class Step : public Qv::FSM::CrFSMState<Target, S> {
public:
    // The default of two steps is what the frame-by-frame expectations rest on; tests that must
    // cut a routine in the middle ask for three.
    Step(Target* t, S v, Qv::FSM::CrFSMMachine<Target, S>* m, int steps = 2) : CrFSMState(t, v, m), steps_(steps) {}
    // Takes no frame of its own, so its line can share a frame with the last line of an enter or
    // continue.
    void Update() override { target->log.push_back(std::string("update:") + Name(enumValue)); }

protected:
    eng::Routine Enter() override { return Lines("enter"); }
    eng::Routine Exit() override { return Lines("exit"); }
    eng::Routine Pause() override { return Lines("pause"); }
    eng::Routine Continue() override { return Lines("continue"); }

private:
    // The text is taken by value because a coroutine keeps its parameters across suspensions; a
    // reference to the caller's temporary would dangle after the first yield.
    eng::Routine Lines(std::string kind) {
        for (int i = 1; i <= steps_; ++i) {
            target->log.push_back(kind + ":" + Name(enumValue) + ":" + std::to_string(i));
            // No yield follows the last line, so the routine ends in that same frame and the next
            // one can start there. With two steps, exit takes frames 1 and 2, and enter logs its
            // first line in frame 2 as well.
            if (i < steps_) co_yield eng::NextFrame{};
        }
    }
    int steps_;
};

using Machine = Qv::FSM::CrFSMMachine<Target, S>;

class FsmHost : public eng::Component {
    ENG_OBJECT(FsmHost, eng::Component)
};

}  // namespace

ENG_REGISTER(FsmHost) {}

namespace {

struct CrFSMMachineTest : ::testing::Test {
    // Members are built in this order: the engine before the host object that lives in it, the
    // target before the machine that points to it, and the machine before the states that point
    // back to it.
    eng::Engine engine;
    Target target;
    Machine machine{&target};
    std::shared_ptr<Step> a = std::make_shared<Step>(&target, S::A, &machine);
    std::shared_ptr<Step> b = std::make_shared<Step>(&target, S::B, &machine);
    std::shared_ptr<Step> c = std::make_shared<Step>(&target, S::C, &machine);
    FsmHost* host = (new eng::GameObject("host"))->AddComponent<FsmHost>();

    void SetUp() override { machine.AddState({a, b, c}); }
    void Run() { host->StartRoutine(machine.MainLoop()); }
    // Each frame's log lines, frame by frame.
    std::vector<std::vector<std::string>> Frames(int n) {
        // Remembers the log's length before a step and copies what was added after it. A frame in
        // which nothing was logged gives an empty entry, so indices still match frames.
        std::vector<std::vector<std::string>> out;
        for (int i = 0; i < n; ++i) {
            size_t before = target.log.size();
            engine.Step(1);
            out.emplace_back(target.log.begin() + static_cast<long>(before), target.log.end());
        }
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(CrFSMMachineTest, IdleMachineDoesNothing) {
    Run();
    engine.Step(3);
    EXPECT_TRUE(target.log.empty());
    EXPECT_EQ(machine.CurrentEnum(), S::A);  // the zero value with no current state
    EXPECT_EQ(machine.Current(), nullptr);
}

TEST_F(CrFSMMachineTest, FirstChangeEntersWithoutExitThenUpdatesEveryIdlePass) {
    Run();
    // The extra argument travels with the request and ends up in the entered state's
    // messageParams, where it is read back below.
    machine.ChangeState(S::B, {std::any(5)});
    auto frames = Frames(4);
    EXPECT_EQ(frames[0], (Lines{"enter:B:1"}));
    EXPECT_EQ(frames[1], (Lines{"enter:B:2", "update:B"}));
    EXPECT_EQ(frames[2], (Lines{"update:B"}));
    EXPECT_EQ(machine.Current(), b);
    // There was no state to leave, so neither the machine nor B gets a predecessor, and no exit
    // line appears.
    EXPECT_EQ(machine.Last(), nullptr);
    EXPECT_EQ(b->previous.lock(), nullptr);
    EXPECT_EQ(std::any_cast<int>(b->messageParams.at(0)), 5);
}

TEST_F(CrFSMMachineTest, ChangesRunBackToBackAndAChangeToTheCurrentStateLeavesAndReentersIt) {
    machine.SetCurrent(a);
    Run();
    engine.Step(1);
    // Drops what the setup frame logged, so the comparisons start at the request.
    target.log.clear();
    // The first B leaves A; the second finds B already current and is not skipped, so B exits and
    // enters again. The second change begins one frame after the first ends, whereas exit and
    // enter within one change share a frame.
    machine.ChangeState({S::B, S::B});
    auto frames = Frames(6);
    EXPECT_EQ(frames[0], (Lines{"exit:A:1"}));
    EXPECT_EQ(frames[1], (Lines{"exit:A:2", "enter:B:1"}));
    EXPECT_EQ(frames[2], (Lines{"enter:B:2"}));  // no update between queued changes
    EXPECT_EQ(frames[3], (Lines{"exit:B:1"}));
    EXPECT_EQ(frames[4], (Lines{"exit:B:2", "enter:B:1"}));
    EXPECT_EQ(frames[5], (Lines{"enter:B:2", "update:B"}));
    EXPECT_EQ(machine.Last(), b);
    // The second change went from B to B and so made B its own predecessor, while A still holds
    // the link set by the first change.
    EXPECT_EQ(b->previous.lock(), b);
    EXPECT_EQ(a->next.lock(), b);
}

TEST_F(CrFSMMachineTest, InterruptWhileIdlePausesRunsTheInterrupterAndContinuesThenUpdates) {
    machine.SetCurrent(a);
    Run();
    engine.Step(1);
    target.log.clear();
    machine.InterruptState(S::C);
    auto frames = Frames(5);
    // Four routines of two lines fit into five frames because each starts in the frame where the
    // one before it ends. C gets an enter and an exit but no update, since it does not become
    // current.
    EXPECT_EQ(frames[0], (Lines{"pause:A:1"}));
    EXPECT_EQ(frames[1], (Lines{"pause:A:2", "enter:C:1"}));
    EXPECT_EQ(frames[2], (Lines{"enter:C:2", "exit:C:1"}));
    EXPECT_EQ(frames[3], (Lines{"exit:C:2", "continue:A:1"}));
    EXPECT_EQ(frames[4], (Lines{"continue:A:2", "update:A"}));
    EXPECT_EQ(machine.Current(), a);
    // An interrupt leaves the machine's history alone: Last stays empty and C gets no previous,
    // though A's next does point to C.
    EXPECT_EQ(machine.Last(), nullptr);
    EXPECT_EQ(a->next.lock(), c);
    EXPECT_EQ(c->previous.lock(), nullptr);
}

TEST_F(CrFSMMachineTest, InterruptingTheCurrentStateRunsItAsItsOwnInterrupter) {
    machine.SetCurrent(a);
    Run();
    engine.Step(1);
    target.log.clear();
    machine.InterruptState(S::A);
    engine.Step(5);
    // One object plays both parts here: it is paused, entered, exited and continued. The eight
    // routine lines take five frames, and the update lands in the fifth.
    EXPECT_EQ(target.log, (Lines{"pause:A:1", "pause:A:2", "enter:A:1", "enter:A:2", "exit:A:1", "exit:A:2",
                                 "continue:A:1", "continue:A:2", "update:A"}));
    EXPECT_EQ(machine.Current(), a);
}

TEST_F(CrFSMMachineTest, InterruptDuringEnterCutsItAndTheNewStateStaysCurrent) {
    auto slowB = std::make_shared<Step>(&target, S::B, &machine, 3);
    // The two-step B has to go first. With both listed, a lookup by value returns the one added
    // earlier, and the change would run the wrong object.
    machine.RemoveState(S::B);
    machine.AddState(slowB);
    machine.SetCurrent(a);
    Run();
    engine.Step(1);
    target.log.clear();
    machine.ChangeState(S::B);
    engine.Step(2);  // exit:A:1, exit:A:2 and enter:B:1
    machine.InterruptState(S::C);
    auto frames = Frames(2);
    // The step after the request is the enter's last: enter:B:3 never comes.
    EXPECT_EQ(frames[0], (Lines{"enter:B:2"}));
    EXPECT_EQ(frames[1], (Lines{"pause:B:1"}));
    EXPECT_EQ(machine.Current(), slowB);
    // The cut enter still counts as a completed change, so B is current and A is its predecessor;
    // the interrupt then pauses B, not A.
    EXPECT_EQ(machine.Last(), a);
    EXPECT_EQ(slowB->previous.lock(), a);
    // After pause:B:1 six frames are needed to finish the pause, C's enter and exit, and B's
    // continue with its first update. The last two steps are plain updates.
    engine.Step(8);
    EXPECT_EQ(target.log.back(), "update:B");
    EXPECT_EQ(std::count(target.log.begin(), target.log.end(), "enter:B:3"), 0);
}

TEST_F(CrFSMMachineTest, InterruptDuringExitKeepsTheChangeForAfterTheInterrupt) {
    auto slowA = std::make_shared<Step>(&target, S::A, &machine, 3);
    machine.RemoveState(S::A);
    machine.AddState(slowA);
    machine.SetCurrent(slowA);
    Run();
    engine.Step(1);
    target.log.clear();
    machine.ChangeState(S::B);
    engine.Step(1);  // exit:A:1
    machine.InterruptState(S::C);
    engine.Step(1);  // exit:A:2, then the check stops the exit
    EXPECT_EQ(target.log, (Lines{"exit:A:1", "exit:A:2"}));
    EXPECT_EQ(machine.Current(), slowA);
    // A cut exit does not use up the change: A stays current and the request for B still waits in
    // the queue.
    EXPECT_EQ(machine.queuedChanges(), 1u);
    target.log.clear();
    engine.Step(10);
    EXPECT_EQ(target.log, (Lines{"pause:A:1", "pause:A:2", "pause:A:3", "enter:C:1", "enter:C:2", "exit:C:1",
                                 "exit:C:2", "continue:A:1", "continue:A:2", "continue:A:3", "exit:A:1", "exit:A:2",
                                 "exit:A:3", "enter:B:1", "enter:B:2", "update:B"}));
    EXPECT_EQ(machine.Current(), b);
    EXPECT_EQ(machine.Last(), slowA);
}

TEST_F(CrFSMMachineTest, AChangeAskedDuringAnInterruptRunsInTheSamePassAfterIt) {
    machine.SetCurrent(a);
    Run();
    engine.Step(1);
    target.log.clear();
    machine.InterruptState(S::C);
    engine.Step(2);  // pause:A:1..2, enter:C:1
    // Asked while C is entering, so it has to wait. The five frames below are just enough because
    // exit:A:1 shares a frame with continue:A:2, and no update:A comes between them.
    machine.ChangeState(S::B);
    engine.Step(5);
    EXPECT_EQ(target.log, (Lines{"pause:A:1", "pause:A:2", "enter:C:1", "enter:C:2", "exit:C:1", "exit:C:2",
                                 "continue:A:1", "continue:A:2", "exit:A:1", "exit:A:2", "enter:B:1", "enter:B:2",
                                 "update:B"}));
}

TEST_F(CrFSMMachineTest, StateListLookupsAndRunningFlag) {
    auto otherA = std::make_shared<Step>(&target, S::A, &machine);
    // Duplicates are judged by object and not by value: this second A is kept, making four
    // entries, while adding the same pointer again below changes nothing.
    machine.AddState(otherA);
    machine.AddState(a);  // already there
    EXPECT_EQ(machine.allStates().size(), 4u);
    EXPECT_EQ(machine.FindState(S::A), a);
    // Takes out only the first match, so the other A becomes the one found by value.
    machine.RemoveState(S::A);
    EXPECT_EQ(machine.FindState(S::A), otherA);

    machine.ChangeState(S::C);
    // Cleared before the loop starts. The loop ends without taking the request, so the change to C
    // remains queued.
    machine.running = false;
    Run();
    engine.Step(3);
    EXPECT_TRUE(target.log.empty());  // ended at the start of its first pass
    EXPECT_EQ(machine.queuedChanges(), 1u);

    // A value with no state queues nothing.
    machine.RemoveState(S::B);
    machine.ChangeState(S::B);
    machine.InterruptState(S::B);
    EXPECT_EQ(machine.queuedChanges(), 1u);
    EXPECT_EQ(machine.queuedInterrupts(), 0u);
}

// The demonstration's own timeline: lines logged by the machine, in order.
TEST(CrFSMTestDemo, LogsTheExpectedTimeline) {
    eng::Engine engine;  // 1/60 s frames
    eng::LogCapture cap;
    (new eng::GameObject("demo"))->AddComponent<CrFSMTest>();
    std::vector<std::pair<std::string, float>> lines;
    size_t seen = 0;
    const float start = 1.0f / 60.0f;  // the first frame's time, when Start runs
    while (eng::Time::time() < start + 17.2f) {
        engine.Step(1);
        // The capture returns the log from the beginning, so seen carries over between frames and
        // a line is stamped once, with the time of the frame it appeared in.
        auto all = cap.lines();
        for (; seen < all.size(); ++seen) {
            // Keeps the text before the first comma. A line without one is kept whole, since find
            // then returns npos.
            std::string t = all[seen].text.substr(0, all[seen].text.find(','));
            lines.emplace_back(t, eng::Time::time() - start);
        }
    }
    std::vector<std::string> want;
    // A full routine of the demonstration logs three numbered lines, so add("Exit:State1") stands
    // for Exit:State1:1 to Exit:State1:3. Cut routines are written out by hand.
    auto add = [&](const std::string& what) {
        for (int i = 1; i <= 3; ++i) want.push_back(what + ":" + std::to_string(i));
    };
    add("Exit:State1");
    want.push_back("Enter:State2:1");
    want.push_back("Enter:State2:2");  // the interrupt at 2.1 s cuts the enter here
    add("Pause:State2");
    add("Enter:State3");
    add("Exit:State3");
    add("Continue:State2");
    add("Exit:State2");  // then the queued changes, back to back
    add("Enter:State3");
    add("Exit:State3");
    want.push_back("Enter:State1:1");
    want.push_back("FSMMachineTest CanChange:True");  // a change is under way at 17.1 s
    std::vector<std::string> got;
    for (auto& line : lines) got.push_back(line.first);
    EXPECT_EQ(got, want);
    // An ASSERT and not an EXPECT, because the lines below index into the list and must not run
    // when it is too short.
    ASSERT_EQ(lines.size(), want.size());
    EXPECT_NEAR(lines.back().second, 17.1f, 0.05f);
    EXPECT_NEAR(lines[1].second - lines[0].second, 1.0f, 0.05f);  // a second between numbered lines
}

}  // namespace
