#pragma once
// A short line over the screen for a moment: "Not enough coins", "Boosters full",
// "Runner bought". Made on first use under the scene's UI root; one line at a
// time, a new one replacing the old; timed on real time so that it stays readable
// while the game is paused.
#include <string>

#include "engine/Component.h"
#include "engine/ui/UILabel.h"

class ShopNotice : public eng::Component {
    ENG_OBJECT(ShopNotice, eng::Component)

    static constexpr const char* kObjectName = "ShopNotice";

    float showTime = 1.8f;  // seconds
    float left = 0;
    eng::Ref<eng::ui::UILabel> text;
    eng::Ref<eng::GameObject> box;

    // Shows the line over the UI root that holds `near` (any root when none does).
    static void Show(const std::string& message, eng::Component* near = nullptr);
    // The line on screen now, or empty.
    static std::string Current();

    void Update() override;

private:
    void Hide();
};
