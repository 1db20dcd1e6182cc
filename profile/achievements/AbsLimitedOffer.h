#pragma once
// A scene component that now and then opens a 48-hour offer, kept as the wall-clock
// timer item of the session "LimitedOffer" so that it outlives restarts. At each
// start of the component: 3 s of game time, then (once the timers have loaded their
// items) while an offer is live it is shown; with none, a draw of at most 0.03
// opens one, shows its popup and shows it; otherwise it is hidden. When the item
// falls due the offer is hidden.
//
// A game supplies what Show, Hide, ShowPopup and HidePopup display.
#include "engine/Routine.h"
#include "framework/SingletonScript.h"
#include "persistence/timers/BgTimer.h"

namespace Qv::Achievements {

class AbsLimitedOffer : public Qv::Cs::SingletonScript<AbsLimitedOffer> {
    ENG_OBJECT(AbsLimitedOffer, Qv::Cs::SingletonScript<AbsLimitedOffer>)

    static constexpr const char* SESSION = "LimitedOffer";
    static constexpr int64_t kOfferSeconds = 48 * 3600;
    static constexpr float kCheckDelay = 3;  // seconds of game time after the first frame

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ShowPopup() = 0;
    virtual void HidePopup() = 0;

    // Listens for timer items and starts Check.
    void Start() override;
    // Runs once per start of the component.
    virtual eng::Routine Check();
    // No live offer, and the draw says yes.
    virtual bool NeedNewLimitedOffer();
    // The engine's uniform random value is at most 0.03.
    virtual bool RandomTrue();
    // Adds the Once timer item due 48 hours from now.
    virtual void NewLimitedOffer();
    // A live offer: the timers hold an item of the session.
    virtual bool NeedShow();
    // Hides the offer when its item falls due; other items are ignored.
    virtual void OnTimerEvent(BgTimer::BgTimerItem& item);
    void OnDestroy() override;
};

}  // namespace Qv::Achievements
