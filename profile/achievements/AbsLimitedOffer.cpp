#include "profile/achievements/AbsLimitedOffer.h"

#include "engine/Random.h"
#include "engine/WallClock.h"
#include "framework/events/EventManager.h"

namespace Qv::Achievements {

ENG_REGISTER(AbsLimitedOffer) {}

using Listener = Qv::Events::Listener<BgTimer::BgTimerItem>;

void AbsLimitedOffer::Start() {
    Qv::Events::EventManager::Instance().Register(Listener(this, &AbsLimitedOffer::OnTimerEvent));
    BgTimer::Instance();  // brings the timers up now, so that they load at their first frame
    StartRoutine(Check());
}

eng::Routine AbsLimitedOffer::Check() {
    co_yield eng::WaitSeconds{kCheckDelay};
    // Before the timers have loaded, no offer would be found and a new one could be
    // drawn over a live one; the check waits for them instead.
    co_yield eng::WaitUntil{[] { return BgTimer::Instance()->IsLoaded(); }};
    if (NeedNewLimitedOffer()) {
        NewLimitedOffer();
        ShowPopup();
    }
    if (NeedShow())
        Show();
    else
        Hide();
}

bool AbsLimitedOffer::NeedNewLimitedOffer() {
    return !NeedShow() && RandomTrue();
}

bool AbsLimitedOffer::RandomTrue() {
    return static_cast<double>(eng::Random::global().value()) <= 0.03;
}

void AbsLimitedOffer::NewLimitedOffer() {
    auto item = std::make_shared<BgTimer::BgTimerItem>();
    item->session = SESSION;
    item->timerType = BgTimer::TimerType::Once;
    item->time = eng::WallClock::current().addSeconds(kOfferSeconds);
    // A refused write keeps the offer for this run; the timers log it.
    BgTimer::Instance()->Add(item);
}

bool AbsLimitedOffer::NeedShow() {
    return BgTimer::Instance()->GetItem(SESSION) != nullptr;
}

void AbsLimitedOffer::OnTimerEvent(BgTimer::BgTimerItem& item) {
    if (item.session == SESSION) Hide();
}

void AbsLimitedOffer::OnDestroy() {
    Qv::Events::EventManager::Instance().Unregister(Listener(this, &AbsLimitedOffer::OnTimerEvent));
}

}  // namespace Qv::Achievements
