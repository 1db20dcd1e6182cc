/*
 * Turns typed calls into named analytics events with text parameters. Each method pairs its
 * arguments with fixed keys, converts them with the small helpers below and passes the list to
 * send. Nothing is stored between calls, so the methods need no order among themselves. Event
 * names and keys are plain strings, so a changed spelling compiles without complaint but sends a
 * different event or parameter.
 */
#include "profile/analytics/ZendalLogger.h"

#include "engine/analytics/Analytics.h"
#include "engine/prefs/PrefText.h"

namespace {

using Params = eng::Analytics::Params;

std::string i(int v) { return eng::PrefText::formatInt(v); }
std::string f(float v) { return eng::PrefText::formatFloat(v); }
// Copies the characters, so the parameter does not depend on the caller's view.
std::string t(std::string_view v) { return std::string(v); }

// The events of this logger all leave through here, which makes it the one place for a change that
// concerns them all.
void send(const char* name, Params params) { eng::Analytics::logEvent(name, params); }

}  // namespace

// Carries neither day nor level, unlike Bucks_Consume.
void ZendalLogger::Bucks_Out(std::string_view type, int bucks) {
    send("Bucks_Out", {{"type", t(type)}, {"bucks", i(bucks)}});
}
// For example, Bucks_Consume(2, 14, "hint", 30) sends day 2, nLevel 14, type hint and bucks 30.
// The level goes out under the key nLevel.
void ZendalLogger::Bucks_Consume(int day, int nLevel, std::string_view type, int bucks) {
    send("Bucks_Consume", {{"day", i(day)}, {"nLevel", i(nLevel)}, {"type", t(type)}, {"bucks", i(bucks)}});
}
// Nothing here checks that this is the first time; the caller decides, as CorvelZendal does with
// its stored mark. The parameters match those of Bucks_Consume, so a key changed in one belongs in
// the other too.
void ZendalLogger::First_Bucks_Consume(int day, int nLevel, std::string_view type, int bucks) {
    send("First_Bucks_Consume", {{"day", i(day)}, {"nLevel", i(nLevel)}, {"type", t(type)}, {"bucks", i(bucks)}});
}
// The amount goes through the float formatter, while the bucks of Bucks_Consume are whole numbers.
void ZendalLogger::Bucks_Purchased(int day, int nLevel, std::string_view type, float dollars) {
    send("Bucks_Purchased", {{"day", i(day)}, {"nLevel", i(nLevel)}, {"type", t(type)}, {"dollars", f(dollars)}});
}
void ZendalLogger::First_Bucks_Purchased(int day, int nLevel, std::string_view type, float dollars) {
    send("First_Bucks_Purchased",
         {{"day", i(day)}, {"nLevel", i(nLevel)}, {"type", t(type)}, {"dollars", f(dollars)}});
}
void ZendalLogger::Coins_Out(std::string_view type, int coins) {
    send("Coins_Out", {{"type", t(type)}, {"coins", i(coins)}});
}
void ZendalLogger::Coins_Consume(int day, int nLevel, std::string_view type, int coins) {
    send("Coins_Consume", {{"day", i(day)}, {"nLevel", i(nLevel)}, {"type", t(type)}, {"coins", i(coins)}});
}
void ZendalLogger::First_Coins_Consume(int day, int nLevel, std::string_view type, int coins) {
    send("First_Coins_Consume", {{"day", i(day)}, {"nLevel", i(nLevel)}, {"type", t(type)}, {"coins", i(coins)}});
}
void ZendalLogger::Coins_Purchased(int day, int nLevel, std::string_view type, int dollars) {
    send("Coins_Purchased", {{"day", i(day)}, {"nLevel", i(nLevel)}, {"type", t(type)}, {"dollars", i(dollars)}});
}
void ZendalLogger::First_Coins_Purchased(int day, int nLevel, std::string_view type, int dollars) {
    send("First_Coins_Purchased",
         {{"day", i(day)}, {"nLevel", i(nLevel)}, {"type", t(type)}, {"dollars", i(dollars)}});
}
void ZendalLogger::Shop_Open(std::string_view type) { send("Shop_Open", {{"type", t(type)}}); }
void ZendalLogger::Energy_Purchased(std::string_view type) { send("Energy_Purchased", {{"type", t(type)}}); }
// The type is a number here, but text in Energy_Purchased.
void ZendalLogger::EnergyLimit_Purchased(int type, float dollars) {
    send("EnergyLimit_Purchased", {{"type", i(type)}, {"dollars", f(dollars)}});
}
void ZendalLogger::Achievement_Complete(int day, std::string_view id) {
    send("Achievement_Complete", {{"day", i(day)}, {"id", t(id)}});
}
// The lower-case "s" is part of the name that is sent, unlike the capital in Tutorial_Complete.
void ZendalLogger::Tutorial_start(int type) { send("Tutorial_start", {{"type", i(type)}}); }
void ZendalLogger::Tutorial_Complete(int type) { send("Tutorial_Complete", {{"type", i(type)}}); }
void ZendalLogger::DailyBonus_Open(int day) { send("DailyBonus_Open", {{"day", i(day)}}); }
void ZendalLogger::LimitedOffer_Open(int hourleft) { send("LimitedOffer_Open", {{"hourleft", i(hourleft)}}); }
void ZendalLogger::LimitedOffer_Purchase(int coins, int hourleft) {
    // The second key begins with a blank, as the event was first defined.
    send("LimitedOffer_Purchase", {{"coins", i(coins)}, {" hourleft", i(hourleft)}});
}
// A separate event from Level_Failed, which sends no day and names its key level instead of
// nLevel.
void ZendalLogger::Level_Play_Failed(int day, int nLevel) {
    send("Level_Play_Failed", {{"day", i(day)}, {"nLevel", i(nLevel)}});
}
// The time is passed on as given; no unit is set or converted here.
void ZendalLogger::Level_Time(int day, int nLevel, int time) {
    send("Level_Time", {{"day", i(day)}, {"nLevel", i(nLevel)}, {"time", i(time)}});
}
// The unlock value is sent as an integer, not as a true or false text.
void ZendalLogger::Level_Unlock(int day, int unlock) { send("Level_Unlock", {{"day", i(day)}, {"unlock", i(unlock)}}); }
// Logs on each call, so the caller must make sure it is the first play.
void ZendalLogger::Endless_Play_First(int day) { send("Endless_Play_First", {{"day", i(day)}}); }
void ZendalLogger::Endless_Play_Meter(int day, int meter) {
    send("Endless_Play_Meter", {{"day", i(day)}, {"meter", i(meter)}});
}
void ZendalLogger::Booster_Use(int day, int booster_id, int booster_times) {
    send("Booster_Use", {{"day", i(day)}, {"booster_id", i(booster_id)}, {"booster_times", i(booster_times)}});
}
// The bucks are text here and go out unformatted, whereas Bucks_Consume takes a number under the
// same key.
void ZendalLogger::Char_Purchase(int day, std::string_view bucks) {
    send("Char_Purchase", {{"day", i(day)}, {"bucks", t(bucks)}});
}
// Like Char_Purchase, this takes its amount as ready text.
void ZendalLogger::Cloth_Purchase(int day, std::string_view coins) {
    send("Cloth_Purchase", {{"day", i(day)}, {"coins", t(coins)}});
}
// From here to Level_Revive the events carry only the level, under the key level and without a
// day.
void ZendalLogger::Level_Play_First(int level) { send("Level_Play_First", {{"level", i(level)}}); }
void ZendalLogger::Level_Complete_First(int level) { send("Level_Complete_First", {{"level", i(level)}}); }
void ZendalLogger::Level_Play_Replay(int level) { send("Level_Play_Replay", {{"level", i(level)}}); }
void ZendalLogger::Level_Failed(int level) { send("Level_Failed", {{"level", i(level)}}); }
void ZendalLogger::Level_Revive(int level) { send("Level_Revive", {{"level", i(level)}}); }
void ZendalLogger::Dollar_Recharge(float dollars, std::string_view type) {
    send("Dollar_Recharge", {{"dollars", f(dollars)}, {"type", t(type)}});
}
