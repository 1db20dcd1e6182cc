/*
 * Feeds hand-made SDL events to SdlEventPump and reads the outcome from InputState. Translate
 * takes one event at a time, and key and touch changes are read after the next BeginFrame, so the
 * tests go in rounds: translate, begin a frame, check. Window size and quit events end up in
 * eng::Screen and the engine, or in hooks once these are set. The last check goes through SDL's
 * own queue and Pump instead.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/input/InputState.h"
#include "engine/input/SdlEventPump.h"

namespace {

using eng::KeyCode;

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

// x and y are fractions of the window from 0 to 1, the way SDL reports touches, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlEventPumpTest, KeysTouchesAndTheMouseAsFingerZero) {
    eng::Screen::setSize(1280, 720);
    eng::SdlEventPump pump;
    eng::InputState s;
    pump.Translate(Key(SDL_KEYDOWN, SDLK_AC_BACK), s);  // Android back
    pump.Translate(Key(SDL_KEYDOWN, SDLK_SPACE), s);
    pump.Translate(Key(SDL_KEYDOWN, SDLK_SPACE, true), s);
    pump.Translate(Key(SDL_KEYDOWN, SDLK_CAPSLOCK), s);  // not a key the game knows
    pump.Translate(Button(SDL_MOUSEBUTTONDOWN, 100, 20), s);
    pump.Translate(Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), s);  // a touch seen as a mouse: dropped
    pump.Translate(Button(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), s);
    // The mouse holds finger 0, so SDL's id 77 becomes finger 1. On a 1280 by 720 screen (0.5,
    // 0.25) is 640 across and 180 down, which is 540 counted from the bottom.
    pump.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), s);
    s.BeginFrame(0.016f);
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Space));
    // The left button and the finger; the right button adds none. This is an ASSERT because
    // GetTouch(1) below needs both.
    ASSERT_EQ(s.touchCount(), 2);
    EXPECT_EQ(s.GetTouch(0).fingerId, 0);
    EXPECT_EQ(s.GetTouch(0).position, eng::Vector2(100, 700));  // y up
    EXPECT_EQ(s.GetTouch(1).fingerId, 1);
    EXPECT_EQ(s.GetTouch(1).position, eng::Vector2(640, 540));
    EXPECT_EQ(s.mousePosition(), eng::Vector2(100, 700));

    pump.Translate(Motion(150, 20, SDL_BUTTON_LMASK), s);
    pump.Translate(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), s);
    pump.Translate(Key(SDL_KEYUP, SDLK_SPACE), s);
    s.BeginFrame(0.016f);
    EXPECT_EQ(s.FindTouch(0)->position, eng::Vector2(150, 700));
    EXPECT_EQ(s.FindTouch(1)->position, eng::Vector2(640, 360));
    EXPECT_TRUE(s.GetKeyUp(KeyCode::Space));

    pump.Translate(Motion(300, 300, 0), s);  // hovering moves the pointer, not the finger
    pump.Translate(Button(SDL_MOUSEBUTTONUP, 150, 20), s);
    s.BeginFrame(0.016f);
    // The release at x 150 came after the hover at x 300, and the later position wins.
    EXPECT_EQ(s.mousePosition(), eng::Vector2(150, 700));
    // A lifted touch can still be found in the frame in which it ends.
    EXPECT_EQ(s.FindTouch(0)->phase, eng::TouchPhase::Ended);
}

TEST(SdlEventPumpTest, WindowEventsGoToTheHooks) {
    eng::Engine engine;
    eng::SdlEventPump pump;
    eng::InputState s;
    // Pressed in a frame of its own, so that A is already held when the focus goes.
    pump.Translate(Key(SDL_KEYDOWN, SDLK_a), s);
    s.BeginFrame(0.016f);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 800;
    resize.window.data2 = 600;
    pump.Translate(resize, s);
    EXPECT_EQ(eng::Screen::width(), 800);  // no hook: the screen size follows
    EXPECT_EQ(eng::Screen::height(), 600);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Translate(quit, s);
    EXPECT_TRUE(engine.quitRequested());

    int resized = 0, quits = 0;
    // With hooks set both events go to them; 800 * 600 = 480000 shows that width and height both
    // came through.
    pump.setHooks({.resized = [&](int w, int h) { resized = w * h; }, .quit = [&] { ++quits; }});
    pump.Translate(resize, s);
    pump.Translate(quit, s);
    EXPECT_EQ(resized, 480000);
    EXPECT_EQ(quits, 1);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Translate(focus, s);
    s.BeginFrame(0.016f);
    EXPECT_TRUE(s.GetKeyUp(KeyCode::A));  // a key held while the window lost focus is let go

    // Events queued with SDL reach the state through Pump.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "hi");
    SDL_PushEvent(&typed);
    pump.Pump(s);
    s.BeginFrame(0.016f);
    EXPECT_EQ(s.inputString(), "hi");
}

}  // namespace
