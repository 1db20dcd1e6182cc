#pragma once
// The ten persisted achievement counters. A setter that moves a counter past a
// threshold completes the matching achievement; each achievement is announced once
// (analytics event, onAchievementComplete, stored complete flag).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "profile/constant/MulticastEvent.h"

class FileUtils;

namespace Corvel::Info {
class Achievement;
}

namespace Corvel::Constant {

class MyEnvironment;

class MyAchievement {
public:
    static MyAchievement& GetInstance();
    // For tests: drops the counters so the next GetInstance reads them afresh.
    static void ResetForTests();

    float once_time = 0;   // longest play time of one clock run, seconds
    float total_time = 0;  // seconds
    int continuous_days = 0;
    int no_game_days = 0;
    int revive_times = 0;
    int down_times = 0;
    int buy_cloth_times = 0;
    int buy_character_times = 0;
    int buy_item_times = 0;
    int get_free_coins = 0;
    FileUtils* data = nullptr;
    MulticastEvent<Info::Achievement*> onAchievementComplete;
    std::array<Info::Achievement*, 28> achievements{};  // element 0 stays empty
    MyEnvironment* environment = nullptr;

    float Once_time() const { return once_time; }
    void setOnce_time(float v);
    float Total_time() const { return total_time; }
    void setTotal_time(float v);
    int Continuous_days() const { return continuous_days; }
    void setContinuous_days(int v);
    int No_game_days() const { return no_game_days; }
    void setNo_game_days(int v);
    int Revive_times() const { return revive_times; }
    void setRevive_times(int v);
    int Down_times() const { return down_times; }
    void setDown_times(int v);
    int Buy_cloth_times() const { return buy_cloth_times; }
    void setBuy_cloth_times(int v);
    int Buy_character_times() const { return buy_character_times; }
    void setBuy_character_times(int v);
    int Buy_item_times() const { return buy_item_times; }
    void setBuy_item_times(int v);
    int Get_free_coins() const { return get_free_coins; }
    void setGet_free_coins(int v);

    int Star() const;
    bool Freshman() const;  // true once the tutorial level has been finished

    // Completes achievement num (1..27) once; other numbers are logged and ignored.
    void Complete(int num);
    bool Scene_complete(int num) const;

    std::optional<std::string> read(std::string_view name) const;
    template <typename T>
    void write(std::string_view name, const T& value) const;

    static constexpr const char* kPrefix = "MyAchievement";

private:
    MyAchievement() = default;
    void construct();
    template <typename T>
    void store(std::string_view name, T value) const;
};

}  // namespace Corvel::Constant
