#pragma once
// What the level asks of the in-play HUD. The HUD's page listener
// (`PlayingButtonListenner`, a page listener of the ui layer) implements it beside
// its component base; the level controller and the runner reach it through
// GameController::hud(). The level layer cannot see the ui layer, so the HUD is
// known here only by this interface.
namespace eng {
class Component;
}

class IPlayingButtonListenner {
public:
    virtual ~IPlayingButtonListenner() = default;

    // Title page until the first touch; CloseTips hides it.
    virtual void ShowTips() = 0;
    virtual void CloseTips() = 0;
    // The play page: pause and booster buttons, lives row, clock.
    virtual void ShowGame() = 0;
    // Whole seconds left; 0 once the target time is over (shown as "Overtime").
    virtual void setTime(int t) = 0;
    virtual void initLife(int n) = 0;
    virtual void setLife(int n) = 0;
    // The heart of the life being lost fades out (a fatal fall begins).
    virtual void si() = 0;
    // Heart 1 fades in (a revive).
    virtual void huo() = 0;
    // The black fade after a low-tier death; it clears the controller's player_die.
    virtual void lowDie() = 0;
    virtual void ShowReplay(bool isshow) = 0;
    // The back page while lives remain or the run has failed, else the revive offer.
    virtual void ShowBackPage() = 0;
    // The end of a won level: rating prompt, closing page or checkout.
    virtual void Win() = 0;

    // The booster button (`daoju`); the controller hides its object at a booster's use.
    virtual eng::Component* daoju() = 0;
    // The death transition page (`transitionPage`); the controller enables it at a
    // death, and its end calls GameController::transitionEnd.
    virtual eng::Component* transitionPage() = 0;
};
