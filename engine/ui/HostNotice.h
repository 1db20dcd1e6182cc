#pragma once
// A small notice the desktop host shows in a corner of the window in place of a
// phone's advert or feature view: it names the placement, takes no touches and
// fades out by itself (on real time, so a paused game does not hold it). The
// notice is a template instance with a "Label" below its root.
#include <string>

#include "engine/Component.h"

namespace eng::ui {

class HostNotice : public Component {
    ENG_OBJECT(HostNotice, Component)

    std::string title;
    float holdSeconds = 2.5f;  // fully shown
    float fadeSeconds = 1.0f;  // then fading to nothing
    float age = 0;             // seconds since shown

    // Shows the text, restarts the clock and puts the notice `slot` rows above the
    // window's bottom-left corner.
    void Show(const std::string& title, const std::string& text, int slot);
    // Gone at once (the host hid the placement).
    void Close();

    void Update() override;
};

}  // namespace eng::ui
