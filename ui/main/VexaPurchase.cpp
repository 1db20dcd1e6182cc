/*
 * Runs a timed offer that sells a character for diamonds. Awake() decides whether the offer
 * stands: it reads or saves the moment of the first sight, then either calls end() or puts the
 * character's model under the offer. While it stands, its own Update() and the main page both call
 * Countdown(), which also renews the clock value that HoursPart() relies on. A sale through buy()
 * shows the finish dialog and goes through the same end().
 */
#include "ui/main/VexaPurchase.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/CorvelZendal.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Character.h"
#include "ui/common/UiTree.h"
#include "ui/main/VexaMainPage.h"

ENG_REGISTER(VexaPurchase) {
    ENG_FIELD(time);
    ENG_FIELD(finish);
    ENG_FIELD(ui);
}

namespace {

std::string TwoDigits(int v) { return (v <= 9 ? "0" : "") + std::to_string(v); }

}  // namespace

void VexaPurchase::Awake() {
    data = &FileUtils::getInstance();
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // This comes before anything is saved, so the 48 hours do not start running until a visit with
    // more than five stars.
    if (environment->Star() <= kStars) {
        end();
        return;
    }
    c = environment->getCharactor(kCharacter);
    now = eng::WallClock::current();
    auto y = data->TryReadInt("purchase_year"), mo = data->TryReadInt("purchase_month"),
         d = data->TryReadInt("purchase_day"), h = data->TryReadInt("purchase_hour"),
         mi = data->TryReadInt("purchase_minute"), s = data->TryReadInt("purchase_second");
    // Tests the raw entry, not the parsed number: a year that is present but unreadable goes to
    // the check below and does not count as a first sight, which would start the time again.
    if (data->ReadFile("purchase_year")) {
        eng::DateTime stored{y.value_or(0), mo.value_or(0), d.value_or(0), h.value_or(0), mi.value_or(0), s.value_or(0)};
        if (!y || !mo || !d || !h || !mi || !s || !stored.valid()) {
            // A broken first sight must not keep the offer forever: it counts as over.
            eng::Log::warn("VexaPurchase", "the stored first sight of the offer is no date; the offer is over");
            end();
            return;
        }
        purchase = stored;
    } else {
        data->WriteFile("purchase_year", now.year);
        data->WriteFile("purchase_month", now.month);
        data->WriteFile("purchase_day", now.day);
        data->WriteFile("purchase_minute", now.minute);
        data->WriteFile("purchase_second", now.second);
        data->WriteFile("purchase_hour", now.hour);
        purchase = now;
    }
    const int64_t elapsed = now.toEpochSeconds() - purchase.toEpochSeconds();
    // The limit is 48 * 3600 = 172800 seconds: at 172799 the offer still stands, at 172800 it is
    // over. Owning the character already ends it too.
    if (elapsed >= int64_t{kHours} * 3600 || (c && c->have == 1)) {
        end();
        return;
    }
    if (auto t = eng::Resources::Load<eng::Template>("Purchase/character_03"))
        ttt = eng::Instantiate(*t, transform());
    else
        eng::Log::warn("VexaPurchase", "no template Purchase/character_03; the offer shows without its character");
    ZendalLogger::Instance().LimitedOffer_Open(HoursPart());
}

void VexaPurchase::Update() {
    if (eng::ui::UILabel* l = time.get()) l->text = Countdown();
}

// The model is switched along with the offer, here and in OnDisable().
void VexaPurchase::OnEnable() { UiTree::SetActiveRecursively(ttt.get(), true); }

void VexaPurchase::OnDisable() { UiTree::SetActiveRecursively(ttt.get(), false); }

// Hours of the elapsed time without its full days: 30 hours give 6. It reads the stored clock
// value, so callers renew that first.
int VexaPurchase::HoursPart() const {
    const int64_t elapsed = now.toEpochSeconds() - purchase.toEpochSeconds();
    return static_cast<int>((elapsed / 3600) % 24);
}

std::string VexaPurchase::Countdown() {
    now = eng::WallClock::current();
    const int64_t elapsed = now.toEpochSeconds() - purchase.toEpochSeconds();
    // Clamped to the offer's span: a clock set back or time run out shows no
    // impossible numbers.
    const int64_t left = std::clamp<int64_t>(int64_t{kHours} * 3600 - elapsed, 0, int64_t{kHours} * 3600);
    // With 79016 seconds elapsed, 93784 are left: 26 hours, then 184 seconds over, which are 3
    // minutes and 4 seconds, shown as "26:03:04".
    hour = static_cast<int>(left / 3600);
    minute = static_cast<int>((left % 3600) / 60);
    second = static_cast<int>(left % 60);
    return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

bool VexaPurchase::buy() {
    auto& env = *environment;
    // The price is checked before any change, so a refusal leaves the profile as it was.
    if (env.Diamond() < kPrice) return false;
    now = eng::WallClock::current();
    // Logged before the payment, so the reported diamonds are the balance before the sale.
    ZendalLogger::Instance().LimitedOffer_Purchase(env.Diamond(), HoursPart());
    CorvelZendal::Coins_Consume(env.game_days, env.Level_record(), "Purcahse", kPrice);
    if (c) {
        c->have = 1;
        c->save();
    }
    env.setDiamond(env.Diamond() - kPrice);
    // The sale also fills the power up to its maximum.
    env.setPower(env.Max_power());
    auto& ach = Corvel::Constant::MyAchievement::GetInstance();
    ach.setBuy_character_times(ach.Buy_character_times() + 1);
    Finish();
    end();
    return true;
}

void VexaPurchase::Finish() { UiTree::SetActiveRecursively(finish.get(), true); }

// Hides the whole object but destroys only the model and this component. The menu's countdown
// label lies on the page, so it is hidden separately.
void VexaPurchase::end() {
    UiTree::SetActiveRecursively(gameObject(), false);
    if (eng::GameObject* model = ttt.get()) eng::Destroy(model);
    if (VexaMainPage* page = ui.get())
        if (eng::ui::UILabel* l = page->time.get()) UiTree::SetActiveRecursively(l->gameObject(), false);
    eng::Destroy(this);
}
