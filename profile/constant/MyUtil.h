/*
 * Subtracts the second date-time from the first through their epoch seconds, so the result is
 * positive when the first is later.
 */
#pragma once
// Signed differences of two local date-times (DateTime1 - DateTime2).
#include <chrono>

#include "engine/WallClock.h"

namespace Corvel::Constant {

class MyUtil {
public:
    static double DateDiff(const eng::DateTime& DateTime1, const eng::DateTime& DateTime2) {
        return static_cast<double>(DateTime1.toEpochSeconds() - DateTime2.toEpochSeconds());
    }
    static double DateDiffDay(const eng::DateTime& DateTime1, const eng::DateTime& DateTime2) {
        // A day is a fixed 86400 seconds: 36 hours give 1.5, and -1.5 with the arguments swapped.
        return DateDiff(DateTime1, DateTime2) / 86400.0;
    }
    static std::chrono::seconds DateDiffTime(const eng::DateTime& DateTime1, const eng::DateTime& DateTime2) {
        return std::chrono::seconds(DateTime1.toEpochSeconds() - DateTime2.toEpochSeconds());
    }
};

}  // namespace Corvel::Constant
