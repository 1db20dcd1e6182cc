#pragma once
// One page the desktop host shows in the window in place of a phone service: a
// placeholder advert, a rewarded-video countdown or a store dialog. The page is a
// template instance ("Title", "Body", "Confirm" and "Close" below its root); this
// component on the root runs its countdown on real time, so a paused game does not
// stop it, and calls its owner back when the player closes or confirms it.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace eng::ui {

class UILabel;

class HostPage : public Component {
    ENG_OBJECT(HostPage, Component)

    std::string title;
    float secondsLeft = 0;  // countdown pages: time until `done`

    // Countdown pages: seconds shown and the call made when they have run out.
    void StartCountdown(float seconds, std::function<void()> done);
    // Shows the text and the buttons; an empty button text hides that button.
    void Show(const std::string& title, const std::string& body, const std::string& confirmText,
              const std::string& closeText);

    std::function<void()> onConfirm;
    std::function<void()> onClose;

    void Update() override;

    // The button presses, as a click on "Confirm" or "Close" makes them.
    void Confirm();
    void Close();

private:
    UILabel* Label(const char* child) const;
    void SetButton(const char* child, const std::string& text, void (HostPage::*action)());
    void CountdownText();

    std::function<void()> done_;
    std::string countdownBody_;
    int shownSeconds_ = -1;
};

}  // namespace eng::ui
