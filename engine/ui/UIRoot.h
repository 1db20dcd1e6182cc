#pragma once
// Top of a UI tree. It scales its object so that its widgets are laid out in
// virtual pixels: the screen is activeHeight() virtual pixels tall, and two world
// units, whatever the device. Constrained (the default) keeps the reference size
// manualWidth x manualHeight on screen (fitting the height, or the width too when
// fitWidth is set and the screen is narrower); Flexible uses the screen's own
// pixels, within minimumHeight and maximumHeight.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Delegate.h"

namespace eng::ui {

enum class Scaling { Flexible, Constrained };

class UIRoot : public Component {
    ENG_OBJECT(UIRoot, Component)

    Scaling scalingStyle = Scaling::Constrained;
    int manualWidth = 1280;
    int manualHeight = 720;
    bool fitWidth = false;
    bool fitHeight = true;
    int minimumHeight = 320;
    int maximumHeight = 1536;

    // Height of the screen in virtual pixels.
    int activeHeight() const;
    // Virtual pixels per screen pixel (touch deltas times this are virtual pixels).
    float pixelSizeAdjustment() const;
    // Sets the object's scale from the screen now.
    void UpdateScale();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { UpdateScale(); }

    static std::vector<UIRoot*> All();
    // The screen changed size (raised at the start of the frame it is noticed in).
    static Delegate<>& onScreenResize();
};

}  // namespace eng::ui
