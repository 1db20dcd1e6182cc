#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/threads/QvThreadHandler.h"

namespace {

using namespace std::chrono_literals;

struct QvThreadHandlerTest : ::testing::Test {
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.1f}};
    std::thread::id mainThread = std::this_thread::get_id();
    eng::LogCapture cap;

    void Settle() { ASSERT_TRUE(QvThreadHandler::WaitForWorkers(10s)); }
};

struct Answer : RunInThread {
    std::any Run() override { return std::string("forty-two"); }
};

struct Keep : ThreadCallback {
    std::vector<std::string>* got;
    explicit Keep(std::vector<std::string>* g) : got(g) {}
    void Callback(std::any obj) override { got->push_back(obj.has_value() ? std::any_cast<std::string>(obj) : "empty"); }
};

TEST_F(QvThreadHandlerTest, ResultsReachTheirCallbacksOnTheMainThreadInQueueOrderAtARisingRate) {
    auto* handler = QvThreadHandler::Instance();
    EXPECT_EQ(handler->gameObject()->name(), "_QvThreadHandler");
    std::vector<int> got;
    std::vector<std::thread::id> workers;
    std::vector<std::thread::id> callers;
    for (int i = 0; i < 5; ++i) {
        // One at a time, so the queue order is known.
        handler->Run<int>([i, &workers] {
            workers.push_back(std::this_thread::get_id());
            return i * 10;
        }, [&](int v) {
            got.push_back(v);
            callers.push_back(std::this_thread::get_id());
        });
        Settle();
    }
    EXPECT_EQ(QvThreadHandler::PendingCount(), 5u);
    EXPECT_TRUE(got.empty());  // nothing before a frame
    std::vector<size_t> perFrame;
    for (int f = 0; f < 4; ++f) {
        size_t before = got.size();
        engine.Step(1);
        perFrame.push_back(got.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{1, 2, 2, 0}));
    EXPECT_EQ(got, (std::vector<int>{0, 10, 20, 30, 40}));
    for (auto id : workers) EXPECT_NE(id, mainThread);
    for (auto id : callers) EXPECT_EQ(id, mainThread);
}

TEST_F(QvThreadHandlerTest, FailuresAreLoggedAndTheRestIsStillDelivered) {
    auto* handler = QvThreadHandler::Instance();
    std::vector<std::string> got;
    // Work only, failing: logged on the worker, nothing queued.
    handler->Run<int>([]() -> int { throw std::runtime_error("work only broke"); });
    Settle();
    EXPECT_TRUE(cap.contains("ThreadHandler:work only broke"));
    EXPECT_EQ(QvThreadHandler::PendingCount(), 0u);

    // Failing work: the callback still runs with an empty result. A value type cannot
    // take it (logged); a pointer type gets null.
    handler->Run<int>([]() -> int { throw std::runtime_error("work broke"); }, [&](int) { got.push_back("int"); });
    Settle();
    handler->Run<std::shared_ptr<int>>([]() -> std::shared_ptr<int> { throw std::runtime_error("work broke"); },
                                       [&](std::shared_ptr<int> p) { got.push_back(p ? "value" : "null"); });
    Settle();
    // A callback that throws, then the object form with an empty callback, then a good one.
    handler->Run<int>([] { return 1; }, [](int) { throw std::runtime_error("callback broke"); });
    Settle();
    handler->Run(std::make_shared<Answer>(), nullptr);
    Settle();
    handler->Run(std::make_shared<Answer>(), std::make_shared<Keep>(&got));
    Settle();
    engine.Step(4);
    EXPECT_EQ(got, (std::vector<std::string>{"null", "forty-two"}));
    EXPECT_EQ(cap.count("ThreadHandler:work broke"), 2u);
    EXPECT_TRUE(cap.contains("ThreadHandler:an empty result cannot become a int"));
    EXPECT_TRUE(cap.contains("ThreadHandler:callback broke"));
    EXPECT_TRUE(cap.contains("ThreadHandler:no callback for this result"));
    EXPECT_EQ(QvThreadHandler::PendingCount(), 0u);
}

TEST_F(QvThreadHandlerTest, ACallbackMayWaitForOtherWork) {
    // Callbacks run outside the queue's lock: one that waits for a worker that is
    // queueing its own result does not deadlock.
    auto* handler = QvThreadHandler::Instance();
    std::vector<int> got;
    handler->Run<int>([] { return 1; }, [&](int v) {
        got.push_back(v);
        handler->Run<int>([] { return 2; }, [&](int w) { got.push_back(w); });
        ASSERT_TRUE(QvThreadHandler::WaitForWorkers(10s));
    });
    Settle();
    engine.Step(3);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(QvThreadHandlerTest, WorkMayWaitForOtherWork) {
    // Each request has a thread of its own: eight pieces of work that each wait until
    // all eight have begun all finish (a pool of fewer threads would stall them).
    auto* handler = QvThreadHandler::Instance();
    constexpr int kWorks = 8;
    auto started = std::make_shared<std::atomic<int>>(0);
    std::vector<bool> got;
    for (int i = 0; i < kWorks; ++i)
        handler->Run<bool>(
            [started] {
                ++*started;
                const auto until = std::chrono::steady_clock::now() + 10s;
                while (started->load() < kWorks && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(1ms);
                return started->load() == kWorks;
            },
            [&got](bool all) { got.push_back(all); });
    Settle();
    engine.Step(5);
    EXPECT_EQ(got, std::vector<bool>(kWorks, true));
}

TEST_F(QvThreadHandlerTest, ResultsQueuedWithoutAHandlerWaitForTheNextOne) {
    auto* first = QvThreadHandler::Instance();
    std::vector<int> got;
    first->Run<int>([] { return 7; }, [&](int v) { got.push_back(v); });
    Settle();
    engine.NewScene("next");  // the handler goes with its scene
    engine.Step(2);
    EXPECT_TRUE(got.empty());
    auto* second = QvThreadHandler::Instance();
    EXPECT_NE(second, nullptr);
    engine.Step(1);
    EXPECT_EQ(got, (std::vector<int>{7}));
}

}  // namespace
