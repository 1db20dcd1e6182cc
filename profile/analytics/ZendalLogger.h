/*
 * Gives callers a typed method for each event, so that event names, keys and number formatting
 * stay in the implementation. Callers reach the shared object through Instance(), as CorvelZendal
 * does for the currency events.
 */
#pragma once
// One operation per analytics event, named like the event. Each builds the event's
// parameters in the listed order and hands them to the analytics client.
#include <string>
#include <string_view>

#include "framework/Singleton.h"

// Holds no state of its own: a repeated call logs a repeated event, the First_ ones included.
// Limits such as once per install belong to the caller.
class ZendalLogger : public Qv::Cs::Singleton<ZendalLogger> {
public:
    void Bucks_Out(std::string_view type, int bucks);
    void Bucks_Consume(int day, int nLevel, std::string_view type, int bucks);
    void First_Bucks_Consume(int day, int nLevel, std::string_view type, int bucks);
    // A float, so parts of a dollar can be passed; the consumption methods count whole units.
    void Bucks_Purchased(int day, int nLevel, std::string_view type, float dollars);
    void First_Bucks_Purchased(int day, int nLevel, std::string_view type, float dollars);
    void Coins_Out(std::string_view type, int coins);
    void Coins_Consume(int day, int nLevel, std::string_view type, int coins);
    void First_Coins_Consume(int day, int nLevel, std::string_view type, int coins);
    void Coins_Purchased(int day, int nLevel, std::string_view type, int dollars);
    void First_Coins_Purchased(int day, int nLevel, std::string_view type, int dollars);
    void Shop_Open(std::string_view type);
    void Energy_Purchased(std::string_view type);
    void EnergyLimit_Purchased(int type, float dollars);
    void Achievement_Complete(int day, std::string_view id);
    void Tutorial_start(int type);
    void Tutorial_Complete(int type);
    void DailyBonus_Open(int day);
    void LimitedOffer_Open(int hourleft);
    // Both arguments are plain integers, so swapping them compiles: coins come first, then the
    // hours left.
    void LimitedOffer_Purchase(int coins, int hourleft);
    void Level_Play_Failed(int day, int nLevel);
    void Level_Time(int day, int nLevel, int time);
    void Level_Unlock(int day, int unlock);
    void Endless_Play_First(int day);
    void Endless_Play_Meter(int day, int meter);
    void Booster_Use(int day, int booster_id, int booster_times);
    void Char_Purchase(int day, std::string_view bucks);
    void Cloth_Purchase(int day, std::string_view coins);
    void Level_Play_First(int level);
    void Level_Complete_First(int level);
    void Level_Play_Replay(int level);
    void Level_Failed(int level);
    void Level_Revive(int level);
    void Dollar_Recharge(float dollars, std::string_view type);

private:
    // The base template needs this to reach the private constructor, which keeps other code from
    // making a second logger.
    friend class Qv::Cs::Singleton<ZendalLogger>;
    ZendalLogger() = default;
};
