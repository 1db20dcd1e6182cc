/*
 * Turns counter updates into stored values and, at set thresholds, into completed achievements.
 * Building the singleton reads the saved counters and caches the catalogue's achievement records;
 * the setters then funnel into Complete, which checks, saves and announces. The records belong to
 * the MyEnvironment profile and are held here as raw pointers, so the profile is built first and
 * must outlive this object: resetting it calls for a reset here too.
 */
#include "profile/constant/MyAchievement.h"

#include "engine/Log.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"

namespace Corvel::Constant {
namespace {

MyAchievement*& achievementSlot() {
    static MyAchievement* instance = nullptr;
    return instance;
}

}  // namespace

MyAchievement& MyAchievement::GetInstance() {
    MyAchievement*& s = achievementSlot();
    // The slot is filled only after construct() returns, so an exception frees the object and the
    // next call tries again.
    if (!s) {
        std::unique_ptr<MyAchievement> fresh(new MyAchievement());
        fresh->construct();
        s = fresh.release();
    }
    return *s;
}

void MyAchievement::ResetForTests() {
    delete achievementSlot();
    achievementSlot() = nullptr;
}

void MyAchievement::construct() {
    environment = &MyEnvironment::GetInstance();
    data = &FileUtils::getInstance();
    // The index equals the achievement number. A number with no matching record stays null, which
    // Complete rejects.
    for (int i = 1; i <= 27; ++i) achievements[static_cast<size_t>(i)] = environment->getAchievement(i);
    // A key is the prefix and the name with nothing between them, as in "MyAchievementonce_time";
    // a counter without a readable value starts at 0.
    auto readFloat = [&](const char* name) { return data->TryReadFloat(std::string(kPrefix) + name).value_or(0.0f); };
    auto readInt = [&](const char* name) { return data->TryReadInt(std::string(kPrefix) + name).value_or(0); };
    once_time = readFloat("once_time");
    total_time = readFloat("total_time");
    continuous_days = readInt("continuous_days");
    revive_times = readInt("revive_times");
    down_times = readInt("down_times");
    buy_cloth_times = readInt("buy_cloth_times");
    buy_character_times = readInt("buy_character_times");
    buy_item_times = readInt("buy_item_times");
    get_free_coins = readInt("get_free_coins");
    no_game_days = readInt("no_game_days");
}

std::optional<std::string> MyAchievement::read(std::string_view name) const {
    return data->ReadFile(std::string(kPrefix) + std::string(name));
}

template <typename T>
void MyAchievement::write(std::string_view name, const T& value) const {
    data->WriteFile(std::string(kPrefix) + std::string(name), value);
}

template <typename T>
void MyAchievement::store(std::string_view name, T value) const {
    write(name, value);
}

void MyAchievement::setOnce_time(float v) {
    // Keeps the maximum: with 280 held, 310 is stored and completes 2, while a later 120 is
    // ignored. The negated test also turns away NaN.
    if (!(v > once_time)) return;
    once_time = v;
    store("once_time", once_time);
    if (once_time >= 300) Complete(2);
}

void MyAchievement::setTotal_time(float v) {
    // v is the new total, not an amount to add; a total that has not grown is ignored.
    if (!(v > total_time)) return;
    total_time = v;
    if (total_time >= 3600) Complete(3);
    store("total_time", total_time);
}

void MyAchievement::setContinuous_days(int v) {
    // Unlike the time counters this one may fall, so a streak can start again.
    continuous_days = v;
    store("continuous_days", v);
    if (v >= 7) Complete(4);
}

void MyAchievement::setNo_game_days(int v) {
    // An equal value passes, so repeating 7 writes the key again and leaves Complete to ignore the
    // finished record.
    if (v < no_game_days) return;
    no_game_days = v;
    store("no_game_days", v);
    if (v >= 7) Complete(5);
}

namespace {

// Completes each achievement of the chain whose threshold v meets, stopping at the
// first threshold not met.
template <size_t N>
void chain(MyAchievement& a, int v, const std::array<std::pair<int, int>, N>& steps) {
    // Thresholds must ascend, since the first unmet one ends the walk. A jump from 0 to 12 revives
    // completes 10, 11 and 12, then stops at 50.
    for (const auto& [threshold, num] : steps) {
        if (v < threshold) return;
        a.Complete(num);
    }
}

}  // namespace

void MyAchievement::setRevive_times(int v) {
    revive_times = v;
    store("revive_times", v);
    chain<5>(*this, v, {{{1, 10}, {5, 11}, {10, 12}, {50, 13}, {100, 14}}});
}

void MyAchievement::setDown_times(int v) {
    down_times = v;
    store("down_times", v);
    chain<5>(*this, v, {{{30, 19}, {50, 20}, {100, 21}, {300, 22}, {500, 23}}});
}

void MyAchievement::setBuy_cloth_times(int v) {
    buy_cloth_times = v;
    store("buy_cloth_times", v);
    if (v >= 1) Complete(24);
}

void MyAchievement::setBuy_character_times(int v) {
    buy_character_times = v;
    store("buy_character_times", v);
    if (v >= 1) Complete(25);
}

void MyAchievement::setBuy_item_times(int v) {
    buy_item_times = v;
    store("buy_item_times", v);
    if (v >= 1) Complete(26);
}

void MyAchievement::setGet_free_coins(int v) {
    get_free_coins = v;
    store("get_free_coins", v);
    if (v >= 9999) Complete(27);
}

int MyAchievement::Star() const { return environment->star; }

// The profile's flag means the tutorial is still ahead, hence the inversion.
bool MyAchievement::Freshman() const { return !environment->freshman; }

void MyAchievement::Complete(int num) {
    // The range test comes first because it guards the array index.
    if (num < 1 || num > 27 || !achievements[static_cast<size_t>(num)]) {
        eng::Log::error("MyAchievement", "Complete: no achievement " + std::to_string(num));
        return;
    }
    Info::Achievement* record = achievements[static_cast<size_t>(num)];
    if (record->complete != 0) return;
    // Marked and saved before anyone hears of it, so a listener that completes it
    // again cannot announce it twice.
    record->complete = 1;
    record->save();
    ZendalLogger::Instance().Achievement_Complete(environment->game_days, record->name);
    onAchievementComplete.raise(record);
}

bool MyAchievement::Scene_complete(int num) const {
    Info::Scene* s = environment->getScene(num);
    return s && s->complete == 1023;
}

}  // namespace Corvel::Constant
