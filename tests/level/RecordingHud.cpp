/*
 * Logs clock values along with their shown text, and counts recorded calls by exact string.
 */
#include "tests/level/RecordingHud.h"

#include <algorithm>

ENG_REGISTER(RecordingHud) {
    ENG_FIELD(booster);
    ENG_FIELD(transition);
}

namespace {

std::string twoDigits(int v) {
    return (v <= 9 ? "0" : "") + std::to_string(v);
}

}  // namespace

void RecordingHud::setTime(int t) {
    times.push_back(t);
    // For example, 125 gives 2 and 5, shown as 02:05.
    clock = t == 0 ? "Overtime" : twoDigits(t / 60) + ":" + twoDigits(t % 60);
}

size_t RecordingHud::count(const std::string& call) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}
