/*
 * Turns whole seconds into padded minutes and seconds: 125 gives 02:05.
 */
#include "ui/levellist/LevelTime.h"

std::string LevelTime::Format(int seconds) {
    const int m = seconds / 60, s = seconds % 60;
    return (seconds < 600 ? "0" : "") + std::to_string(m) + ":" + (s <= 9 ? "0" : "") + std::to_string(s);
}
