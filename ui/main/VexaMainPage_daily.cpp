// The daily reward, counted on the host's server date: a streak of consecutive
// online entries into the main page picks one of seven tiles. The claim key of a
// day ("first_got" + date) belongs to the daily reward alone; the profile marks the
// day's first video bonus under a key of its own, so neither reward takes the
// other's place.
#include <cstdlib>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"
#include "profile/info/Clothes.h"
#include "ui/common/HostGuard.h"
#include "ui/common/UiTree.h"
#include "ui/main/VexaDateRewardItem.h"
#include "ui/main/VexaMainPage.h"
#include "ui/widgets/VexaToggle.h"

namespace {

// The host's date as a calendar date; nothing for offline or a date that is no
// calendar day (a malformed answer pays nothing, as offline does).
std::optional<eng::DateTime> ServerDate() {
    int t = -1;
    try {
        t = testAndroid::getServerTime();
    } catch (const std::exception& e) {
        eng::Log::warn("DailyReward", std::string("no server date: ") + e.what());
        return std::nullopt;
    }
    if (t < 0) return std::nullopt;
    eng::DateTime d{t / 10000, (t % 10000) / 100, t % 100, 0, 0, 0};
    if (d.year < 1 || !d.valid()) {
        eng::Log::warn("DailyReward", "the server date " + std::to_string(t) + " is no calendar day");
        return std::nullopt;
    }
    return d;
}

int64_t DayNumber(const eng::DateTime& d) { return eng::DateTime{d.year, d.month, d.day}.toEpochSeconds() / 86400; }

}  // namespace

void VexaMainPage::WorkOutDailyReward() {
    auto& env = *environment;
    auto* cloth = env.getCloth(1, 3);
    const std::optional<eng::DateTime> today = ServerDate();
    if (!today) {
        if (auto v = data->TryReadInt("server_Continue_Days")) daily_days = *v;
        UiTree::SetActiveRecursively(DateAwardPage.get(), false);
        if (eng::ui::UILabel* l = daily_text.get()) l->text = kOfflineText;
        return;
    }
    const int y = today->year, m = today->month, d = today->day;
    first_key = "first_got" + std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);

    bool open = true;
    auto sy = data->TryReadInt("server_time_year");
    auto sm = data->TryReadInt("server_time_month");
    auto sd = data->TryReadInt("server_time_day");
    const bool storedValid = sy && sm && sd && eng::DateTime{*sy, *sm, *sd}.valid();
    if (sy && !storedValid) eng::Log::warn("DailyReward", "the stored date of the last entry is no calendar day; the streak starts again");
    if (storedValid) {
        daily_days = data->TryReadInt("server_Continue_Days").value_or(0);
        const int64_t gap = DayNumber(*today) - DayNumber(eng::DateTime{*sy, *sm, *sd});
        if (gap > 0) {
            daily_days = gap == 1 ? daily_days + 1 : 1;
            first_got = true;
        } else {
            // A "1" under the day's key is an older build's mark of the video bonus,
            // not a claim.
            auto claim = data->ReadFile(first_key);
            first_got = !claim || *claim == "1";
            if (!first_got) {
                UiTree::SetActiveRecursively(DateAwardPage.get(), false);
                open = false;
            }
        }
    } else {
        daily_days = 1;
        first_got = true;
    }
    if (open) {
        if (env.Freshman()) UiTree::SetActiveRecursively(DateAwardPage.get(), false);
        else DailyBonusOpen();
    }
    data->WriteFile("server_time_year", y);
    data->WriteFile("server_time_month", m);
    data->WriteFile("server_time_day", d);
    data->WriteFile("server_Continue_Days", daily_days);
    if (daily_days != 7 && cloth && cloth->have == 1 && !env.other_week) {
        env.other_week = true;
        data->WriteFile("other_week", true);
    }
}

void VexaMainPage::DailyBonusOpen() {
    if (eng::GameObject* page = DateAwardPage.get()) DateAwardnotify(page->transform());
    ZendalLogger::Instance().DailyBonus_Open(daily_days);
}

void VexaMainPage::DateAwardnotify(eng::Transform* t) {
    if (!eng::IsAlive(t)) return;
    eng::GameObject* g = t->gameObject();
    g->SetActive(true);
    if (VexaDateRewardItem* tile = g->GetComponent<VexaDateRewardItem>()) {
        tile->show();
        return;
    }
    if (g->GetComponent<VexaToggle>()) return;
    const std::vector<eng::Transform*> children = t->children();
    for (eng::Transform* c : children) DateAwardnotify(c);
}

void VexaMainPage::GetDaily() {
    first_got = false;
    data->WriteFile(first_key, false);
}
