#pragma once
// The menus' sounds, through the game's sound facade.
class UiSound {
public:
    // The button effect.
    static void Click();
};
