#pragma once
// Culture-invariant text forms of stored values. Every stored number goes through
// here so that a value written on one machine reads back the same on any other.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class PrefText {
public:
    // Decimal digits, "-" before negatives, no group separators.
    static std::string formatInt(long long v);
    // "True" or "False".
    static std::string formatBool(bool v);
    // Shortest text that reads back the same 32-bit value ("1.99", "2", "1e+20").
    static std::string formatFloat(float v);
    static std::string formatDouble(double v);

    // Surrounding blanks and one leading sign accepted; nullopt for anything else,
    // including a value outside the 32-bit range.
    static std::optional<int> parseInt(std::string_view text);
    // Surrounding blanks, a sign, "." as decimal point, an exponent and "," group
    // separators in the whole part accepted; nullopt otherwise or when out of range.
    static std::optional<float> parseFloat(std::string_view text);
    // "true" or "false" in any letter case, surrounding blanks accepted.
    static std::optional<bool> parseBool(std::string_view text);
};

}  // namespace eng
