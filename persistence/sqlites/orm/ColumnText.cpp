/*
 * Writes and parses the fixed text forms by hand, without locale-dependent formatting of numbers.
 * The parsers trim the text, then move one position p through it with Digits and Expect, and
 * accept it only when p reaches the end. Time spans are computed as whole ticks, ten million to
 * the second, with the sign kept apart until the last step.
 */
#include "persistence/sqlites/orm/ColumnText.h"

#include <cctype>
#include <cstdio>
#include <limits>

namespace Qv::Datas::Sqlites::Orm {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

// Reads exactly n digits (n = 0: one or more) at p; false when there are none.
bool Digits(std::string_view s, size_t& p, size_t n, int64_t& out) {
    // On failure p stays where the scan stopped, so the callers give up instead of trying another
    // form from there.
    size_t start = p;
    out = 0;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])) && (n == 0 || p - start < n)) {
        // Tested before multiplying, because signed overflow is undefined: above this bound, ten
        // times out plus a digit of 9 would no longer fit.
        if (out > (std::numeric_limits<int64_t>::max() - 9) / 10) return false;
        out = out * 10 + (s[p] - '0');
        ++p;
    }
    return p > start && (n == 0 || p - start == n);
}

bool Expect(std::string_view s, size_t& p, char c) {
    if (p < s.size() && s[p] == c) {
        ++p;
        return true;
    }
    return false;
}

}  // namespace

// The result points into the caller's text and must not outlive it. A text of white space alone
// gives an empty view.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string ColumnText::DateTimeText(const eng::DateTime& value) { return value.toString(); }

std::optional<eng::DateTime> ColumnText::ParseDateTime(std::string_view text) {
    std::string_view s = Trimmed(text);
    size_t p = 0;
    int64_t y, mo, d, h, mi, se;
    // The tests run left to right and stop at the first mismatch, so the numbers are used only
    // after all were read. Widths are exact: "2024-1-05 07:08:09" fails at the month, and a
    // trailing ".5" fails the end test.
    if (!Digits(s, p, 4, y) || !Expect(s, p, '-') || !Digits(s, p, 2, mo) || !Expect(s, p, '-') || !Digits(s, p, 2, d) ||
        !Expect(s, p, ' ') || !Digits(s, p, 2, h) || !Expect(s, p, ':') || !Digits(s, p, 2, mi) || !Expect(s, p, ':') ||
        !Digits(s, p, 2, se) || p != s.size())
        return std::nullopt;
    eng::DateTime t{static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d), static_cast<int>(h), static_cast<int>(mi),
                    static_cast<int>(se)};
    // Two digits can still say month 13, so the ranges are left to valid().
    if (!t.valid()) return std::nullopt;
    return t;
}

std::string ColumnText::TimeSpanText(TimeSpan value) {
    int64_t ticks = value.count();
    std::string out;
    // The magnitude as unsigned, so that the most negative span prints too.
    uint64_t t = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    if (ticks < 0) out += '-';
    // For 937840000000 ticks, days is 1 and secs is 7384, which splits into 2 h, 3 min and 4 s:
    // "1.02:03:04".
    uint64_t days = t / kTicksPerDay;
    uint64_t rest = t % kTicksPerDay;
    uint64_t frac = rest % kTicksPerSecond;
    uint64_t secs = rest / kTicksPerSecond;
    char buf[64];
    if (days) out += std::to_string(days) + ".";
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", static_cast<unsigned>(secs / 3600), static_cast<unsigned>(secs / 60 % 60),
                  static_cast<unsigned>(secs % 60));
    out += buf;
    if (frac) {
        // Padded to seven digits, as leading zeros count in a fraction: one tick is ".0000001".
        std::snprintf(buf, sizeof buf, ".%07u", static_cast<unsigned>(frac));
        out += buf;
    }
    return out;
}

std::optional<TimeSpan> ColumnText::ParseTimeSpan(std::string_view text) {
    std::string_view s = Trimmed(text);
    size_t p = 0;
    bool negative = Expect(s, p, '-');
    int64_t first;
    // What follows the first number decides its meaning: "2" is two days, "2:30" two hours and a
    // half, and in "1.02:03:04" the 1 is days.
    if (!Digits(s, p, 0, first)) return std::nullopt;
    int64_t days = 0, hours, minutes, seconds = 0, frac = 0;
    if (p == s.size()) {
        days = first;  // a bare number of days
        hours = minutes = 0;
    } else {
        if (Expect(s, p, '.')) {
            days = first;
            if (!Digits(s, p, 0, hours)) return std::nullopt;
        } else {
            hours = first;
        }
        if (!Expect(s, p, ':') || !Digits(s, p, 2, minutes)) return std::nullopt;
        if (Expect(s, p, ':')) {
            if (!Digits(s, p, 2, seconds)) return std::nullopt;
            if (Expect(s, p, '.')) {
                size_t start = p;
                if (!Digits(s, p, 0, frac) || p - start > 7) return std::nullopt;
                // Scales the fraction to ticks: ".5" reads as 5 and is multiplied by ten six
                // times, giving 5000000.
                for (size_t n = p - start; n < 7; ++n) frac *= 10;
            }
        }
        if (p != s.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    // One day is held back so that adding the time of day cannot overflow; the largest accepted
    // count is 10675198 days.
    if (days > std::numeric_limits<int64_t>::max() / kTicksPerDay - 1) return std::nullopt;
    int64_t ticks = days * kTicksPerDay + ((hours * 60 + minutes) * 60 + seconds) * kTicksPerSecond + frac;
    return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace Qv::Datas::Sqlites::Orm
