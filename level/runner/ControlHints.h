#pragma once
// What the help and the prompts say about the controls: finger words for a touch
// screen (the tutorial's own tips from the catalogue), the keys and the mouse on the
// desktop. Which one follows the last pointer put down (eng::Input::touchScreen).
#include <string>

class ControlHints {
public:
    // The pointer last put down was a finger on a touch screen.
    static bool Touch();

    // The line under the level's title: what starts the run.
    static std::string StartHint(bool touch, bool mirrored);
    // The tutorial's prompt of `step` (0 to 5); `tipText` is the catalogue's tip,
    // the touch wording.
    static std::string TutorialPrompt(int step, bool touch, const std::string& tipText);
    // The body of the help pages.
    static std::string Help(bool touch, bool mirrored);
};
