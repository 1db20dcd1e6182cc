/*
 * Forwards each currency event to ZendalLogger and follows it with the twin, given the same
 * arguments, when firstTime says so. The regular event is sent on each call, whatever the stored
 * mark says.
 */
#include "profile/analytics/CorvelZendal.h"

#include "persistence/FileUtils.h"
#include "profile/analytics/ZendalLogger.h"

namespace {

// True the first time of the install, and marks the key.
bool firstTime(const char* key) {
    auto& file = FileUtils::getInstance();
    if (file.ReadFile(key)) return false;
    // Testing and marking are one step, so call this once per event sent. The mark is written
    // before the caller sends the twin: if the app stops in between, the twin is skipped rather
    // than sent twice.
    file.WriteFile(key, 11);
    return true;
}

}  // namespace

void CorvelZendal::Bucks_Consume(int day, int level, std::string_view s, int num) {
    auto& log = ZendalLogger::Instance();
    log.Bucks_Consume(day, level, s, num);
    if (firstTime("Bucks_Consume")) log.First_Bucks_Consume(day, level, s, num);
}

void CorvelZendal::Bucks_Purchased(int day, int level, std::string_view s, float num) {
    auto& log = ZendalLogger::Instance();
    log.Bucks_Purchased(day, level, s, num);
    if (firstTime("Bucks_Purchased")) log.First_Bucks_Purchased(day, level, s, num);
}

void CorvelZendal::Coins_Consume(int day, int level, std::string_view s, int num) {
    auto& log = ZendalLogger::Instance();
    log.Coins_Consume(day, level, s, num);
    if (firstTime("Coins_Consume")) log.First_Coins_Consume(day, level, s, num);
}

void CorvelZendal::Coins_Purchased(int day, int level, std::string_view s, int num) {
    auto& log = ZendalLogger::Instance();
    log.Coins_Purchased(day, level, s, num);
    if (firstTime("Coins_Purchased")) log.First_Coins_Purchased(day, level, s, num);
}
