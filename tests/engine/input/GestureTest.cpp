/*
 * Feeds scripted touches through the input module and checks what listeners on the finger
 * recognizer hear, and at which point of the frame. Touches are queued on the script, each Step
 * turns part of them into finger events, and the listeners append those to a log component on the
 * same object. That component also notes during Update how many events it has heard, which shows
 * that a frame's events arrive before its updates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace {

struct Heard {
    std::string kind;
    int finger;
    eng::Vector2 start, position, delta;
    uint64_t frame;
    // Compares all members, so a single vector comparison covers kind, finger, positions, delta,
    // frame and order.
    bool operator==(const Heard&) const = default;
};

// Lets gtest print a mismatch as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Heard& h) {
    return o << h.kind << "(" << h.finger << ") start " << h.start.x << "," << h.start.y << " at " << h.position.x
             << "," << h.position.y << " delta " << h.delta.x << "," << h.delta.y << " frame " << h.frame;
}

// Records what a game listener hears, and whether the frame's Update came after it.
class FingerLog : public eng::Component {
    ENG_OBJECT(FingerLog, eng::Component)
    std::vector<Heard> heard;
    std::vector<size_t> heardByUpdate;  // events heard when each frame's Update ran
    void Update() override { heardByUpdate.push_back(heard.size()); }
};

}  // namespace

ENG_REGISTER(FingerLog) {}

namespace {

class GestureTest : public ::testing::Test {
protected:
    GestureTest() {
        input = eng::InputModule::Install(engine);
        auto* g = new eng::GameObject("GameController");
        gestures = g->AddComponent<eng::FingerGestures>();
        log = g->AddComponent<FingerLog>();
        // Makes a listener tagged with its kind. It captures the fixture and reads log only when
        // an event arrives, so the listeners may run only while the fixture lives.
        auto rec = [this](const char* kind) {
            return [this, kind](const eng::FingerEvent& e) {
                log->heard.push_back({kind, e.finger, e.startPosition, e.position, e.delta, eng::Time::frameCount()});
            };
        };
        gestures->OnFingerDown(rec("down"));
        gestures->OnFingerMove(rec("move"));
        gestures->OnFingerUp(rec("up"));
    }
    // Each headless frame lasts a fixed 1/60 s, which keeps the frame numbers below repeatable.
    eng::Engine engine{eng::EngineConfig{.headless = true, .headlessFrameTime = 1.0f / 60}};
    eng::InputModule* input;
    eng::FingerGestures* gestures;
    FingerLog* log;
};

TEST_F(GestureTest, TouchScriptGivesDownMoveUpInOrderWithTheFingerIndex) {
    EXPECT_EQ(eng::FingerGestures::Instance(), gestures);
    // An empty first frame, which is why the earliest events are expected in frame 2 and the first
    // Update total is 0.
    engine.Step();
    auto& s = input->script();
    s.TouchDown(0, {100, 300});  // the movement thumb
    s.TouchDown(1, {900, 300});  // a tap on the jump half
    s.TouchMove(0, {160, 300});
    s.TouchUp(1, {900, 300});
    s.TouchMove(0, {160, 250});
    s.TouchUp(0, {160, 250});
    engine.Step(4);
    // Although all is queued at once, a finger's down, its moves and its up take separate frames.
    // Finger 1 has no moves and lifts in frame 3, a frame before finger 0. The merged delta is
    // (160, 250) - (100, 300) = (60, -50). The running totals are thus 2, 4 and 5 events, and stay
    // at 5.
    const std::vector<Heard> expected = {
        {"down", 0, {100, 300}, {100, 300}, {0, 0}, 2},    {"down", 1, {900, 300}, {900, 300}, {0, 0}, 2},
        {"move", 0, {100, 300}, {160, 250}, {60, -50}, 3},  // both moves of the frame in one
        {"up", 1, {900, 300}, {900, 300}, {0, 0}, 3},      {"up", 0, {100, 300}, {160, 250}, {0, 0}, 4},
    };
    EXPECT_EQ(log->heard, expected);
    // Each frame's finger events come before its Update calls.
    EXPECT_EQ(log->heardByUpdate, (std::vector<size_t>{0, 2, 4, 5, 5}));
    EXPECT_EQ(eng::Input::touchCount(), 0);
}

TEST_F(GestureTest, ListenersComeAndGoSafelyAndADisabledRecognizerHearsNothing) {
    int removedHeard = 0, afterThrow = 0;
    // Captured by reference, since the first listener is added before the id exists. When it runs,
    // it removes the listener that is next in line, which must then not be called in that same
    // round.
    int victim = 0;
    gestures->OnFingerDown([&](const eng::FingerEvent&) { gestures->RemoveListener(victim); });
    victim = gestures->OnFingerDown([&](const eng::FingerEvent&) { ++removedHeard; });
    gestures->OnFingerDown([](const eng::FingerEvent&) { throw std::runtime_error("listener failed"); });
    gestures->OnFingerDown([&](const eng::FingerEvent&) { ++afterThrow; });
    eng::LogCapture capture;
    input->script().TouchDown(0, {1, 1});
    engine.Step();
    EXPECT_EQ(removedHeard, 0);
    // The listener before this one threw; the error is logged and the round goes on.
    EXPECT_EQ(afterThrow, 1);
    EXPECT_TRUE(capture.contains("listener failed"));

    gestures->setEnabled(false);
    EXPECT_EQ(eng::FingerGestures::Instance(), nullptr);
    size_t before = log->heard.size();
    // The finger is still down when the recognizer is disabled, and even its lift must not be
    // heard.
    input->script().TouchUp(0, {1, 1});
    engine.Step();
    EXPECT_EQ(log->heard.size(), before);
}

}  // namespace
