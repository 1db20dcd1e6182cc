/*
 * Builds the control texts from two choices: finger or keyboard wording, and which half of the
 * screen moves the runner. The text functions read no input themselves; the caller passes in the
 * answer, which Touch() can supply.
 */
#include "level/runner/ControlHints.h"

#include <array>

#include "engine/input/Input.h"

namespace {

// The desktop's words for the tutorial's steps; step 4 (a jump on the run jumps
// forwards) is the same on both.
constexpr std::array<const char*, 6> kDesktopPrompts = {
    "Hold Right or D to run.",
    "Hold Left or A to move backwards, Right or D to go forwards.",
    "Press Space, Up or W, or click the right mouse button, to jump.",
    "Hold Down, S or Ctrl to crouch.",
    nullptr,
    "If you get stuck on something, press a key or click to shake yourself off.",
};

// Always the opposite side to JumpHalf for the same `mirrored`; the two must change together.
const char* MoveHalf(bool mirrored) {
    return mirrored ? "right" : "left";
}
const char* JumpHalf(bool mirrored) {
    return mirrored ? "left" : "right";
}

}  // namespace

bool ControlHints::Touch() {
    return eng::Input::touchScreen();
}

std::string ControlHints::StartHint(bool touch, bool mirrored) {
    if (!touch) return "Hold Right or D to run!";
    return std::string("Slide right on the ") + MoveHalf(mirrored) + " half to run!";
}

std::string ControlHints::TutorialPrompt(int step, bool touch, const std::string& tipText) {
    // The range tests come before the indexing, so -1 or 6 yields tipText. The null entry of step
    // 4 does too, as a std::string must not be built from a null pointer.
    if (touch || step < 0 || step >= static_cast<int>(kDesktopPrompts.size()) || !kDesktopPrompts[step]) return tipText;
    return kDesktopPrompts[step];
}

std::string ControlHints::Help(bool touch, bool mirrored) {
    const std::string stars =
        "Reach the finish before the clock runs out\nfor a second star; grab the bonus star for a third.";
    if (!touch)
        return "Hold Right or D to run, Left or A to walk back,\nDown, S or Ctrl to crouch. Space, Up, W or the\n"
               "right mouse button jumps. F11: full screen.\n" +
               stars;
    return std::string("Slide your thumb on the ") + MoveHalf(mirrored) + " half to run or crouch.\nTap the " +
           JumpHalf(mirrored) + " half to jump.\n" + stars;
}
