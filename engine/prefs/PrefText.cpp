/*
 * Writes values as text and reads them back without regard to the locale's number format, since
 * std::to_chars and std::from_chars ignore it. The parsers share one path: trim, settle the sign
 * or separators by hand, then accept the text only if the conversion used all of it. Failure is
 * nullopt, never a partial value, so the caller chooses the fallback.
 */
#include "engine/prefs/PrefText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// The result is a view into the caller's buffer; blank-only text gives an empty one. The casts
// matter because std::isspace is undefined for a negative char.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string PrefText::formatInt(long long v) { return std::to_string(v); }

std::string PrefText::formatBool(bool v) { return v ? "True" : "False"; }

std::string PrefText::formatFloat(float v) {
    char buf[64];
    // The shortest form of a float or double takes far fewer than 64 characters, so "0" is only a
    // fallback.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string PrefText::formatDouble(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::optional<int> PrefText::parseInt(std::string_view text) {
    std::string_view s = trim(text);
    bool negative = false;
    // The sign is taken by hand because std::from_chars rejects a leading '+'.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Without this digit test std::from_chars would accept a second minus, and "--5" would read as
    // 5.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
    // Wider than int so that "-2147483648" works: its digits exceed the largest int until the sign
    // is applied.
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> PrefText::parseFloat(std::string_view text) {
    std::string_view s = trim(text);
    std::string clean;
    clean.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') clean += '-';
        ++i;
    }
    // Group separators only between digits of the whole part.
    bool seenDigit = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        // A comma is dropped only between digits, so "1,234" gives 1234 while ",5" and "5," fail.
        // Group length does not matter: "12,34" also gives 1234.
        if (c == ',' && seenDigit && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) continue;
        // The rest is copied unchanged for std::from_chars to judge, so a comma after the point,
        // as in "1.5,0", stops it early and fails the whole-text test below.
        if (c == '.' || c == 'e' || c == 'E') {
            clean.append(s.substr(i));
            break;
        }
        // Also turns away "inf" and "nan", which std::from_chars would accept.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        seenDigit = true;
        clean += c;
    }
    if (clean.empty() || clean == "-") return std::nullopt;
    float v = 0;
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (ec != std::errc() || ptr != clean.data() + clean.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> PrefText::parseBool(std::string_view text) {
    std::string_view s = trim(text);
    auto equalsNoCase = [](std::string_view a, std::string_view b) {
        // Only a is lowered, so b must be given in lower case.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    };
    if (equalsNoCase(s, "true")) return true;
    if (equalsNoCase(s, "false")) return false;
    return std::nullopt;
}

}  // namespace eng
