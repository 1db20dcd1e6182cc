/*
 * Tests an achievement against the play counters and keeps its two flags in the store. The key
 * drives both jobs: it prefixes the stored field names, and its last two digits choose the counter
 * that refresh looks at. A result from refresh reaches the store only through a later save.
 */
#include "profile/info/Achievement.h"

#include "profile/info/RecordFields.h"
#include "engine/prefs/PrefText.h"
#include "framework/Dev.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"

namespace Corvel::Info {

Achievement::Achievement() : file(&FileUtils::getInstance()) {}

void Achievement::save() {
    RecordFields::save(*file, key, "have", have);
    RecordFields::save(*file, key, "complete", complete);
}

void Achievement::load() {
    RecordFields::loadInt(*file, key, "have", have);
    RecordFields::loadInt(*file, key, "complete", complete);
}

void Achievement::refresh() {
    // A reached achievement stays reached even if its counter later falls, and num is no longer
    // updated.
    if (complete == 1) return;
    // The size test comes first because substr would throw on a key shorter than two characters.
    // "achievement07" gives 7.
    auto n = key.size() >= 2 ? eng::PrefText::parseInt(key.substr(key.size() - 2)) : std::nullopt;
    if (!n) {
        Dev::Log::E("Achievement::refresh: key \"" + key + "\" does not end in two digits");
        return;
    }
    auto& a = Constant::MyAchievement::GetInstance();
    auto& env = Constant::MyEnvironment::GetInstance();
    auto reach = [&](bool reached, int progress) {
        if (reached) complete = 1;
        else num = progress;
    };
    // These limits repeat the target column of kAchievements in Init.cpp, which refresh does not
    // read, so change both together. The index is k minus the first number of its group: k = 12
    // reads kRevive[2], which is 10 revivals.
    static constexpr int kRevive[] = {1, 5, 10, 50, 100};
    static constexpr int kStars[] = {30, 60, 90, 120};
    static constexpr int kDowns[] = {30, 50, 100, 300, 500};
    int k = *n;
    if (k == 1) reach(!env.freshman, 0);
    else if (k == 2) reach(a.once_time >= 300, static_cast<int>(a.once_time));
    else if (k == 3) reach(a.total_time >= 3600, static_cast<int>(a.total_time));
    else if (k == 4) reach(a.continuous_days >= 7, a.continuous_days);
    else if (k == 5) reach(a.no_game_days >= 7, a.no_game_days);
    else if (k >= 6 && k <= 9) reach(a.Scene_complete(k - 5), 0);
    else if (k >= 10 && k <= 14) reach(a.revive_times >= kRevive[k - 10], a.revive_times);
    else if (k >= 15 && k <= 18) reach(env.star >= kStars[k - 15], env.star);
    else if (k >= 19 && k <= 23) reach(a.down_times >= kDowns[k - 19], a.down_times);
    else if (k == 24) reach(a.buy_cloth_times >= 1, a.buy_cloth_times);
    else if (k == 25) reach(a.buy_character_times >= 1, a.buy_character_times);
    else if (k == 26) reach(a.buy_item_times >= 1, a.buy_item_times);
    else if (k == 27) reach(a.get_free_coins >= 9999, a.get_free_coins);
}

}  // namespace Corvel::Info
