/*
 * Tests commands that run in a chain on a Commander: a command does its work and calls
 * OnExecuteEnd, which starts the next one. The sample commands finish at once, fail, or finish
 * later from a routine, and write what they did to a shared log. The tests run chains, step the
 * engine where time matters, and compare the log. They also cover delayed commands, commands that
 * are components, and commands that return a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/commands/Commander.h"
#include "framework/commands/CoroutineCommand.h"

namespace {

using Qv::Commands::AbsCommand;
using Qv::Commands::Commander;

std::vector<std::string> g_log;

// The pointer form of any_cast gives null for another type instead of throwing, so an argument
// that is no string shows as a question mark.
std::string ArgText(const std::any& obj) {
    if (!obj.has_value()) return "-";
    if (auto* s = std::any_cast<std::string>(&obj)) return *s;
    return "?";
}

// Finishes at once, or throws.
struct Step : AbsCommand {
    std::string name;
    bool fail = false;
    explicit Step(std::string n, bool f = false) : name(std::move(n)), fail(f) {}
    void Execute(Commander* commander, const std::any& obj) override {
        g_log.push_back(name + ":" + ArgText(obj));
        // Throwing here skips OnExecuteEnd, so the next command is not started.
        if (fail) throw std::runtime_error(name + " failed");
        OnExecuteEnd(commander, obj);
    }
};

// Finishes a second of game time later, from a routine on the commander.
struct Wait : AbsCommand {
    void Execute(Commander* commander, const std::any& obj) override {
        g_log.push_back("wait.begin@" + std::to_string(eng::Time::frameCount()));
        commander->StartRoutine(Later(commander, obj));
    }
    // Takes obj by value, because a reference could dangle once the routine has yielded and
    // Execute has returned. The routine does not own the command itself, so the command must live
    // until the wait ends.
    eng::Routine Later(Commander* commander, std::any obj) {
        co_yield eng::WaitSeconds{1};
        g_log.push_back("wait.end@" + std::to_string(eng::Time::frameCount()));
        OnExecuteEnd(commander, obj);
    }
};

eng::Routine Ticks(int n) {
    for (int i = 0; i < n; ++i) {
        g_log.push_back("tick" + std::to_string(i));
        co_yield eng::NextFrame{};
    }
}

// The count lives in the component, so it shows whether a second Execute reuses it.
class Counter : public Qv::Commands::AbsUpdateCommand {
    ENG_OBJECT(Counter, Qv::Commands::AbsUpdateCommand)
    int runs = 0;
    void Execute(Commander* commander, const std::any& obj) override {
        ++runs;
        g_log.push_back("counter" + std::to_string(runs) + ":" + ArgText(obj));
        OnExecuteEnd(commander, obj);
    }
};

class NotACommand : public eng::Component {
    ENG_OBJECT(NotACommand, eng::Component)
};

}  // namespace

ENG_REGISTER(Counter) {}
ENG_REGISTER(NotACommand) {}

namespace {

struct CommanderTest : ::testing::Test {
    // Members are built in this order: the engine must exist before Instance() is called. A frame
    // is 0.1 s, so ten steps make a second.
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.1f}};
    Commander* commander = Commander::Instance();
    eng::LogCapture cap;
    void SetUp() override { g_log.clear(); }
};

TEST_F(CommanderTest, ImmediateChainRunsInsideTheCallWithItsArgument) {
    auto a = std::make_shared<Step>("A"), b = std::make_shared<Step>("B"), c = std::make_shared<Step>("C");
    commander->ExecuteCommandQueue(std::any(std::string("arg")), {a, b, c});
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:arg", "B:arg", "C:arg"}));
    EXPECT_EQ(commander->gameObject()->name(), "_Commander");
}

TEST_F(CommanderTest, AFailingCommandIsLoggedOnceAndEndsTheChain) {
    auto a = std::make_shared<Step>("A"), b = std::make_shared<Step>("B", true), c = std::make_shared<Step>("C");
    commander->ExecuteCommandQueue({a, b, c});
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:-", "B:-"}));
    // B runs nested inside A's OnExecuteEnd, yet its error is logged once and does not reach the
    // caller.
    EXPECT_EQ(cap.count("B failed"), 1u);
    // The typed null pointer picks the overload for shared commands; it is logged, not thrown.
    commander->Execute(std::shared_ptr<AbsCommand>{});
    EXPECT_TRUE(cap.contains("no command to execute"));
}

TEST_F(CommanderTest, WaitingAndRoutineCommandsInAChain) {
    // The routine command hands over at once; the waiting one holds the chain a second.
    auto routine = std::make_shared<Qv::Commands::CoroutineCommand>(Ticks(3));
    auto wait = std::make_shared<Wait>();
    auto after = std::make_shared<Step>("after");
    commander->ExecuteCommandQueue({routine, wait, after});
    EXPECT_EQ(g_log, (std::vector<std::string>{"tick0", "wait.begin@0"}));
    engine.Step(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"tick0", "wait.begin@0", "tick1", "tick2"}));
    // 2 + 9 = 11 frames in all; the wait began at frame 0 and ends at frame 10, one second later.
    engine.Step(9);  // t = 1.1
    EXPECT_EQ(g_log.back(), "after:-");
    EXPECT_EQ(g_log[g_log.size() - 2], "wait.end@10");
}

TEST_F(CommanderTest, DelayedExecuteUsesGameTime) {
    commander->Execute(std::make_shared<Step>("late"), 2.0f);
    // 19 frames are 1.9 s, short of the delay; two more make 2.1 s.
    engine.Step(19);
    EXPECT_TRUE(g_log.empty());
    engine.Step(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"late:-"}));
}

TEST_F(CommanderTest, TheLastCommandKeepsItsSuccessor) {
    // A caller's pre-linked tail runs after the queue.
    auto a = std::make_shared<Step>("A"), b = std::make_shared<Step>("B"), tail = std::make_shared<Step>("Tail");
    b->nextCommand = tail;
    commander->ExecuteCommandQueue({a, b});
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:-", "B:-", "Tail:-"}));

    // A command reused as the last entry of a new queue runs the successor an earlier
    // queue gave it.
    g_log.clear();
    auto c = std::make_shared<Step>("C");
    // Links c to a; a still leads to b from the first queue, and b to tail.
    commander->ExecuteCommandQueue({c, a});
    EXPECT_EQ(g_log, (std::vector<std::string>{"C:-", "A:-", "B:-", "Tail:-"}));

    // One whose successors lead back into the queue would loop: refused, nothing runs.
    g_log.clear();
    // b would lead to a, and a already leads to b.
    EXPECT_THROW(commander->ExecuteCommandQueue({b, a}), std::invalid_argument);
    // Now the last entry b leads to tail and from there back to c, the first.
    tail->nextCommand = c;
    EXPECT_THROW(commander->ExecuteCommandQueue({c, b}), std::invalid_argument);
    EXPECT_TRUE(g_log.empty());
    tail->nextCommand.reset();  // the commands own each other in a ring
}

TEST_F(CommanderTest, BadQueuesAreRefusedBeforeAnythingRuns) {
    auto a = std::make_shared<Step>("A"), b = std::make_shared<Step>("B");
    EXPECT_THROW(commander->ExecuteCommandQueue({a, nullptr, b}), std::invalid_argument);
    EXPECT_THROW(commander->ExecuteCommandQueue({a, b, a}), std::invalid_argument);
    // An empty queue is not an error; it runs nothing.
    commander->ExecuteCommandQueue({});
    EXPECT_TRUE(g_log.empty());
}

TEST_F(CommanderTest, UpdateCommandsLiveOnOneChildPerType) {
    commander->Execute(Counter::StaticType());
    commander->Execute(Counter::StaticType(), std::any(std::string("x")));
    EXPECT_EQ(g_log, (std::vector<std::string>{"counter1:-", "counter2:x"}));
    auto children = commander->transform()->children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->gameObject()->name(), "Counter");
    // The second Execute found the component made by the first, so runs went on to 2.
    EXPECT_EQ(children[0]->gameObject()->GetComponents<Counter>().size(), 1u);
    EXPECT_EQ(commander->GetGameObject<Counter>(), children[0]->gameObject());

    // A component type that is no update command: child and component made, nothing runs.
    commander->Execute(NotACommand::StaticType());
    eng::GameObject* other = commander->GetGameObject<NotACommand>();
    EXPECT_NE(other->GetComponent<NotACommand>(), nullptr);
    EXPECT_EQ(g_log.size(), 2u);
}

TEST_F(CommanderTest, ResultCommandsReturnDirectly) {
    struct Twice : Qv::Commands::AbsResultCommand<int> {
        int Execute(Commander*, const std::any& obj) override { return obj.has_value() ? 2 * std::any_cast<int>(obj) : -1; }
    } twice;
    // A missing argument arrives as an empty any, so the command returns -1; with 21 it returns
    // 42.
    EXPECT_EQ(commander->Execute(twice), -1);
    EXPECT_EQ(commander->Execute(twice, std::any(21)), 42);
}

}  // namespace
