/*
 * Tests how queued raw events become the state that game code polls each frame. Events enter the
 * queue directly or through the script, and BeginFrame applies only what one frame may show: one
 * change per key and one phase step per touch, with the rest left for later frames. For this
 * reason the tests queue first, run a frame and then read, and some run an extra frame to see a
 * release. Named buttons, axes and the on-screen keyboard build on the same frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

namespace {

using eng::KeyCode;
using eng::TouchPhase;

struct Harness {
    // Declared before the script that refers to it: members are built in order and destroyed in
    // reverse, so the state exists for the script's whole life.
    eng::InputState state;
    eng::ScriptedInput script{state};
    // dt sets how far the smoothed axes move; the axis test passes 0.1 to get round numbers.
    void Frame(float dt = 1.0f / 60) { state.BeginFrame(dt); }
};

TEST(InputStateTest, KeyChangesOncePerFrameAndNothingIsLost) {
    // Each row: what is queued before frame 1, then (down, held, up) of the key on frames 1 to 3.
    struct Row {
        const char* what;
        std::vector<bool> queue;  // true = down, false = up
        std::vector<std::array<bool, 3>> frames;
    };
    const Row rows[] = {
        {"press and release between frames",
         {true, false},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"held", {true}, {{true, true, false}, {false, true, false}, {false, true, false}}},
        {"auto-repeat downs are one press",
         {true, true, true},
         {{true, true, false}, {false, true, false}, {false, true, false}}},
        {"up with nothing held", {false}, {{false, false, false}, {false, false, false}, {false, false, false}}},
        {"two taps", {true, false, true, false}, {{true, true, false}, {false, false, true}, {true, true, false}}},
    };
    for (const Row& r : rows) {
        Harness h;
        // The whole queue goes in before the first frame. Two taps therefore need four frames,
        // down, up, down, up, and the last of them falls after the three that are checked.
        for (bool down : r.queue) down ? h.script.KeyDown(KeyCode::Space) : h.script.KeyUp(KeyCode::Space);
        for (size_t f = 0; f < r.frames.size(); ++f) {
            h.Frame();
            EXPECT_EQ(h.state.GetKeyDown(KeyCode::Space), r.frames[f][0]) << r.what << ", frame " << f + 1;
            EXPECT_EQ(h.state.GetKey(KeyCode::Space), r.frames[f][1]) << r.what << ", frame " << f + 1;
            EXPECT_EQ(h.state.GetKeyUp(KeyCode::Space), r.frames[f][2]) << r.what << ", frame " << f + 1;
        }
    }
}

TEST(InputStateTest, BackKeyIsDownForExactlyOneFrame) {
    Harness h;
    h.Frame();
    // Queues a press and its release together. They spread over two frames, so code that polls
    // once a frame still sees the press.
    h.script.Back();
    std::vector<int> downFrames, upFrames;
    for (int f = 1; f <= 5; ++f) {
        h.Frame();
        if (h.state.GetKeyDown(KeyCode::Escape)) downFrames.push_back(f);
        if (h.state.GetKeyUp(KeyCode::Escape)) upFrames.push_back(f);
        EXPECT_EQ(h.state.anyKeyDown(), f == 1);
    }
    EXPECT_EQ(downFrames, std::vector<int>{1});
    EXPECT_EQ(upFrames, std::vector<int>{2});
    EXPECT_FALSE(h.state.GetKey(KeyCode::Escape));
}

TEST(InputStateTest, TouchPhasesFingerIndicesAndMerging) {
    Harness h;
    h.script.TouchDown(0, {100, 200});
    h.script.TouchMove(0, {110, 200});  // waits: the touch began this frame
    h.script.TouchMove(0, {130, 190});  // merges with the move before it
    // Queued behind the moves, so the end shows only in the third frame, after Began and Moved.
    h.script.TouchUp(0, {130, 190});
    h.Frame();
    ASSERT_EQ(h.state.touchCount(), 1);
    EXPECT_EQ(h.state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(h.state.GetTouch(0).position, eng::Vector2(100, 200));
    h.Frame();
    EXPECT_EQ(h.state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(h.state.GetTouch(0).position, eng::Vector2(130, 190));
    // Measured from the position of the previous frame: (130, 190) - (100, 200) = (30, -10). The
    // merged stop at (110, 200) leaves no trace.
    EXPECT_EQ(h.state.GetTouch(0).deltaPosition, eng::Vector2(30, -10));
    EXPECT_EQ(h.state.GetTouch(0).startPosition, eng::Vector2(100, 200));
    h.Frame();
    EXPECT_EQ(h.state.GetTouch(0).phase, TouchPhase::Ended);
    // A lifted touch stays in the list for one last frame but no longer counts as down.
    EXPECT_FALSE(h.state.GetTouch(0).isDown());
    h.Frame();
    EXPECT_EQ(h.state.touchCount(), 0);
    EXPECT_EQ(h.state.FindTouch(0), nullptr);
    // GetTouch takes a place in the list and throws when it is out of range. FindTouch takes a
    // finger index and returns null when there is none.
    EXPECT_THROW(h.state.GetTouch(0), std::out_of_range);

    // Screen touches take the lowest free index; a lifted finger's index is free a frame later.
    auto screen = [&](eng::InputEvent::Kind k, int64_t id, eng::Vector2 p) {
        // Skips the script in order to use arbitrary device ids. The state maps them to small
        // finger indices: 9001 becomes 0 and 42 becomes 1.
        h.state.Queue(eng::InputEvent::Pointer(k, eng::PointerSource::Screen, id, p));
    };
    screen(eng::InputEvent::Kind::TouchDown, 9001, {1, 1});
    screen(eng::InputEvent::Kind::TouchDown, 42, {2, 2});
    h.Frame();
    ASSERT_EQ(h.state.touchCount(), 2);
    EXPECT_EQ(h.state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(h.state.GetTouch(1).fingerId, 1);
    screen(eng::InputEvent::Kind::TouchUp, 9001, {1, 1});
    screen(eng::InputEvent::Kind::TouchMove, 7, {5, 5});  // never went down: ignored
    h.Frame();
    EXPECT_EQ(h.state.FindTouch(0)->phase, TouchPhase::Ended);
    // Finger 1 had no event in this frame, and the stray move of id 7 was not credited to it.
    EXPECT_EQ(h.state.FindTouch(1)->phase, TouchPhase::Stationary);
    // Index 0 was still taken by the ended touch in the last frame; now it is free and goes to
    // this new id.
    screen(eng::InputEvent::Kind::TouchDown, 555, {3, 3});
    h.Frame();
    ASSERT_NE(h.state.FindTouch(0), nullptr);
    EXPECT_EQ(h.state.FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(h.state.FindTouch(0)->position, eng::Vector2(3, 3));

    // Focus lost: everything held lets go.
    h.script.KeyDown(KeyCode::A);
    h.Frame();
    // The release shows in the next frame. Touches end as Canceled and not as Ended, so code can
    // tell this from a real lift.
    h.state.ReleaseAll();
    h.Frame();
    EXPECT_TRUE(h.state.GetKeyUp(KeyCode::A));
    EXPECT_EQ(h.state.FindTouch(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(h.state.FindTouch(1)->phase, TouchPhase::Canceled);
}

TEST(InputStateTest, NamedButtonsAndAxes) {
    Harness h;
    // Left Ctrl and C both work the Crouch button, and D pushes Horizontal to the positive side.
    h.script.KeyDown(KeyCode::LeftControl);
    h.script.KeyDown(KeyCode::C);
    h.script.KeyDown(KeyCode::D);
    h.Frame(0.1f);
    EXPECT_TRUE(h.state.GetButtonDown("Crouch"));
    EXPECT_TRUE(h.state.GetButton("Crouch"));
    EXPECT_FALSE(h.state.GetButton("Jump"));
    EXPECT_EQ(h.state.GetAxisRaw("Horizontal"), 1.0f);
    // The raw axis jumps to 1 at once, while the smoothed one moves by 3 * 0.1 = 0.3 a frame.
    EXPECT_NEAR(h.state.GetAxis("Horizontal"), 0.3f, 1e-5);  // 3 per second
    h.script.KeyUp(KeyCode::C);
    h.Frame(0.1f);
    EXPECT_FALSE(h.state.GetButtonUp("Crouch"));  // left ctrl still holds it
    EXPECT_NEAR(h.state.GetAxis("Horizontal"), 0.6f, 1e-5);
    h.script.KeyUp(KeyCode::LeftControl);
    h.script.KeyUp(KeyCode::D);
    h.script.KeyDown(KeyCode::LeftArrow);
    h.Frame(0.1f);
    EXPECT_TRUE(h.state.GetButtonUp("Crouch"));
    // Without the reset this would be 0.6 - 0.3 = 0.3, and the player would still drift right
    // after turning left.
    EXPECT_NEAR(h.state.GetAxis("Horizontal"), -0.3f, 1e-5);  // a reversal starts from 0
    h.script.KeyDown(KeyCode::RightArrow);                    // both ways at once: raw 0
    h.Frame(0.1f);
    EXPECT_EQ(h.state.GetAxisRaw("Horizontal"), 0.0f);
    // With no net direction the value returns towards 0 at the same rate: -0.3 + 0.3 = 0.
    EXPECT_NEAR(h.state.GetAxis("Horizontal"), 0.0f, 1e-5);

    eng::LogCapture log;
    EXPECT_FALSE(h.state.GetButton("Fire1"));
    EXPECT_FALSE(h.state.GetButtonDown("Fire1"));
    EXPECT_EQ(h.state.GetAxis("Mouse X"), 0.0f);
    // The name was asked for twice but is reported once, so polling an unknown button every frame
    // does not flood the log.
    EXPECT_EQ(log.count("no button named \"Fire1\""), 1u);
    EXPECT_EQ(log.count("no axis named \"Mouse X\""), 1u);
}

TEST(InputStateTest, OnScreenKeyboardTakesTypedText) {
    Harness h;
    std::vector<bool> textInput;
    // Runs with true when a keyboard opens and false when it closes; the recorded calls are
    // checked further down.
    h.state.textInputHook = [&](bool on) { textInput.push_back(on); };
    auto kb = h.state.OpenKeyboard("Runner", eng::TouchScreenKeyboardType::NamePhonePad);
    EXPECT_EQ(h.state.keyboard(), kb.get());
    h.script.TypeText("Jo");
    h.script.TypeText("\xC3\xA9");  // é, two bytes
    h.Frame();
    // Typed text is added after the text the keyboard was opened with, while inputString holds
    // only what was typed in this frame.
    EXPECT_EQ(kb->text(), "RunnerJo\xC3\xA9");
    EXPECT_EQ(h.state.inputString(), "Jo\xC3\xA9");
    h.script.PressKey(KeyCode::Backspace);
    h.Frame();
    // A second frame, so that the release of Backspace has had its turn before it is checked.
    h.Frame();
    EXPECT_EQ(kb->text(), "RunnerJo");  // the whole character went
    // The open keyboard uses up its keys, so the game sees no release for a press it was not
    // shown.
    EXPECT_FALSE(h.state.GetKeyUp(KeyCode::Backspace));
    h.script.PressKey(KeyCode::Return);
    h.Frame();
    EXPECT_EQ(kb->status(), eng::TouchScreenKeyboard::Status::Done);
    EXPECT_EQ(h.state.keyboard(), nullptr);
    h.script.TypeText("zz");
    h.Frame();
    // The caller's handle still holds the text after the state has let go of the keyboard.
    EXPECT_EQ(kb->text(), "RunnerJo");  // closed: no more text

    // Phone pad keeps digits and + * #; Escape cancels it without reading as the back key.
    auto phone = h.state.OpenKeyboard("", eng::TouchScreenKeyboardType::PhonePad);
    h.script.TypeText("+1 (555) 12a#");
    h.script.Back();
    h.Frame();
    h.Frame();
    EXPECT_EQ(phone->text(), "+155512#");
    EXPECT_EQ(phone->status(), eng::TouchScreenKeyboard::Status::Canceled);
    EXPECT_FALSE(h.state.GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(h.state.GetKeyUp(KeyCode::Escape));
    // Two keyboards so far, each with one true on opening and one false on closing, whether by
    // Return or by Back.
    EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, false}));

    // Opening a second keyboard cancels the first.
    auto a = h.state.OpenKeyboard("a", eng::TouchScreenKeyboardType::Default);
    auto b = h.state.OpenKeyboard("b", eng::TouchScreenKeyboardType::Default);
    EXPECT_FALSE(a->active());
    EXPECT_TRUE(b->active());
}

TEST(InputStateTest, TimedScriptFeedsAtItsTime) {
    Harness h;
    // The later event is added first, so the script has to go by time and not by the order of the
    // calls.
    h.script.At(0.5f, eng::InputEvent::Key(false, KeyCode::W));
    h.script.At(0.1f, eng::InputEvent::Key(true, KeyCode::W));
    double now = 0;
    std::vector<int> downAt, upAt;
    for (int f = 1; f <= 40; ++f) {
        now += 1.0 / 60;
        // Fed before the frame begins, so an event that is due shows in this same frame. The other
        // way round, both changes would come a frame later, at 7 and 31.
        h.script.Feed(now);
        h.Frame();
        if (h.state.GetKeyDown(KeyCode::W)) downAt.push_back(f);
        if (h.state.GetKeyUp(KeyCode::W)) upAt.push_back(f);
    }
    // 0.1f is slightly above 0.1 as a double, so frame 6 cannot rest on an exact comparison in
    // double precision.
    EXPECT_EQ(downAt, std::vector<int>{6});  // 6 / 60 = 0.1 s
    EXPECT_EQ(upAt, std::vector<int>{30});   // 30 / 60 = 0.5 s
    EXPECT_EQ(h.script.scheduledCount(), 0u);
}

}  // namespace
