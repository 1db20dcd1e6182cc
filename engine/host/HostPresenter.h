#pragma once
// The pages the desktop host shows in the game's window in place of the phone's own
// services. The widget toolkit provides the real one; without it the desktop host
// has none and logs what it would have shown. Callbacks run on the main thread.
#include <functional>
#include <string>

namespace eng {

class HostPresenter {
public:
    virtual ~HostPresenter() = default;

    // A placeholder for an advert or the feature view ("Advert", "Exit advert",
    // "Feature view"): it must never take the player's input or cover the game, and
    // it goes by itself; showing until then or until hidden.
    virtual void showPlaceholder(const std::string& title) = 0;
    virtual void hidePlaceholder(const std::string& title) = 0;
    virtual bool placeholderShowing(const std::string& title) const = 0;
    // A page that counts down seconds and then calls done.
    virtual void showCountdown(const std::string& title, int seconds, std::function<void()> done) = 0;
    // A store dialog naming the pack and its price; confirm runs only when the
    // player confirms.
    virtual void showStoreDialog(const std::string& pack, const std::string& price, std::function<void()> confirm) = 0;
};

}  // namespace eng
