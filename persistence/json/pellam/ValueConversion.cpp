/*
 * Converts single JSON values to C++ scalars, text and dates. The To functions are lenient: null
 * gives zero, false, an empty text or a default date, and numbers may also come as booleans or as
 * text with blanks around it. What does not fit ends in Fail, which throws with the path and
 * value; several functions have no return after it and rely on that. Natural stands apart, as it
 * keeps the reader's own type.
 */
#include "persistence/json/pellam/ValueConversion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace JsonPellam {

namespace {

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// True only when the entire trimmed text is one number that fits N: "12a" and "1.5" stop early, an
// empty text reads nothing, and an overflow sets ec. std::from_chars takes no leading plus, so it
// is skipped first. After a false result out may already hold a part, such as 1 from "1.5".
template <typename N>
bool ParseWhole(const std::string& text, N& out) {
    std::string t = Trimmed(text);
    const char* b = t.data();
    if (!t.empty() && t[0] == '+') ++b;
    auto [p, ec] = std::from_chars(b, t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size() && b != p;
}

bool ParseDouble(const std::string& text, double& out) {
    std::string t = Trimmed(text);
    const char* b = t.data();
    if (!t.empty() && t[0] == '+') ++b;
    auto [p, ec] = std::from_chars(b, t.data() + t.size(), out);
    // std::from_chars also reads "inf" and "nan", which the last test turns away.
    return ec == std::errc() && p == t.data() + t.size() && b != p && std::isfinite(out);
}

}  // namespace

void ValueConversion::Fail(const std::string& where, const Json& j, const std::string& what) {
    std::string v = j.dump();
    // Longer values are cut to 77 bytes plus three dots, 80 in all.
    if (v.size() > 80) v = v.substr(0, 77) + "...";
    throw eng::DataError(where + " = " + v + ": " + what);
}

int64_t ValueConversion::ToInt64(const Json& j, const std::string& where, int64_t lo, int64_t hi) {
    const std::string range = "out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]";
    if (j.is_null()) return 0;
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // The sign of hi is tested first because a negative hi would become a huge limit in the
        // cast. The comparison is made unsigned, before u is narrowed, so 2^63 cannot wrap to a
        // negative number.
        if (hi < 0 || u > static_cast<uint64_t>(hi)) Fail(where, j, range);
        return static_cast<int64_t>(u);
    }
    int64_t x = 0;
    if (j.is_number_integer()) {
        x = j.get<int64_t>();
    } else if (j.is_number_float() || j.is_string()) {
        // Text is tried as an integer first to keep all its digits: "9007199254740993" would lose
        // its last 3 as a double. "1e3" and "2.5" fail that and take the double route.
        if (!(j.is_string() && ParseWhole(j.get<std::string>(), x))) {
            double d = 0;
            if (j.is_number_float()) d = j.get<double>();
            else if (!ParseDouble(j.get<std::string>(), d)) Fail(where, j, "not a number");
            // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives
            // 4. The range test must come before the cast, which is undefined for doubles outside
            // int64_t, and its negated form also catches NaN.
            const double r = std::nearbyint(d);
            // 2^63 is the first double beyond int64.
            if (!(r >= static_cast<double>(lo) && r < 9223372036854775808.0)) Fail(where, j, range);
            x = static_cast<int64_t>(r);
        }
    } else {
        Fail(where, j, "expected a number");
    }
    // Catches what fits int64_t but not the narrower target: with hi = 127, the text "200" gets
    // this far.
    if (x < lo || x > hi) Fail(where, j, range);
    return x;
}

uint64_t ValueConversion::ToUInt64(const Json& j, const std::string& where, uint64_t hi) {
    const std::string range = "out of range [0, " + std::to_string(hi) + "]";
    if (j.is_null()) return 0;
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    uint64_t u = 0;
    if (j.is_number_unsigned()) {
        u = j.get<uint64_t>();
    } else if (j.is_number_integer()) {
        Fail(where, j, range);  // negative: unsigned JSON integers are read as such
    } else if (j.is_number_float() || j.is_string()) {
        if (!(j.is_string() && ParseWhole(j.get<std::string>(), u))) {
            double d = 0;
            if (j.is_number_float()) d = j.get<double>();
            else if (!ParseDouble(j.get<std::string>(), d)) Fail(where, j, "not a number");
            const double r = std::nearbyint(d);
            // The upper limit is 2^64, the first double beyond uint64_t. The text "-3" arrives
            // here through ParseDouble and fails, while -0.4 has rounded to zero and passes.
            if (!(r >= 0 && r < 18446744073709551616.0)) Fail(where, j, range);
            u = static_cast<uint64_t>(r);
        }
    } else {
        Fail(where, j, "expected a number");
    }
    if (u > hi) Fail(where, j, range);
    return u;
}

double ValueConversion::ToDouble(const Json& j, const std::string& where) {
    if (j.is_null()) return 0;
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    if (j.is_number()) return j.get<double>();
    double d = 0;
    if (j.is_string()) {
        if (ParseDouble(j.get<std::string>(), d)) return d;
        Fail(where, j, "not a number");
    }
    Fail(where, j, "expected a number");
}

bool ValueConversion::ToBool(const Json& j, const std::string& where) {
    if (j.is_null()) return false;
    if (j.is_boolean()) return j.get<bool>();
    // Any number other than zero is true, 0.5 included.
    if (j.is_number()) return j.get<double>() != 0;
    if (j.is_string()) {
        std::string t = Trimmed(j.get<std::string>());
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (t == "true") return true;
        if (t == "false") return false;
        Fail(where, j, "expected \"True\" or \"False\"");
    }
    Fail(where, j, "expected true or false");
}

char ValueConversion::ToChar(const Json& j, const std::string& where) {
    if (j.is_null()) return '\0';
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Size counts bytes, so a character that takes several in UTF-8 is refused.
        if (s.size() == 1) return s[0];
        Fail(where, j, "expected a text of one character");
    }
    // Whole numbers are taken as character codes within the range of char: 65 gives 'A'.
    if (j.is_number_integer()) {
        return static_cast<char>(ToInt64(j, where, std::numeric_limits<char>::min(), std::numeric_limits<char>::max()));
    }
    Fail(where, j, "expected a character");
}

std::string ValueConversion::ToText(const Json& j, const std::string& where) {
    if (j.is_null()) return {};
    if (j.is_string()) return j.get<std::string>();
    // ToBool ignores case, so these words read back as booleans.
    if (j.is_boolean()) return j.get<bool>() ? "True" : "False";
    if (j.is_number_unsigned()) return std::to_string(j.get<uint64_t>());
    if (j.is_number_integer()) return std::to_string(j.get<int64_t>());
    if (j.is_number_float()) return eng::detail::NumberText(j.get<double>(), false);
    Fail(where, j, "expected a text");
}

eng::DateTime ValueConversion::ToDate(const Json& j, const std::string& where) {
    if (j.is_null()) return {};
    if (!j.is_string()) Fail(where, j, "expected a date text");
    std::string t = Trimmed(j.get<std::string>());
    eng::DateTime d;
    char s1 = 0, s2 = 0, sep = 0, c1 = 0, c2 = 0;
    int used = 0;
    // The widths are maxima, so "2024-1-5" passes too. %n stores the bytes read without counting
    // as a field, hence 5. With nothing after the day, the time stays as d was made.
    const int n = std::sscanf(t.c_str(), "%4d%c%2d%c%2d%n", &d.year, &s1, &d.month, &s2, &d.day, &used);
    bool ok = n == 5 && s1 == s2 && (s1 == '-' || s1 == '/');
    if (ok && static_cast<size_t>(used) < t.size()) {
        int more = 0;
        // Both counts together must reach the end of the text: "2024-01-05 10:20:30Z" gives 10 + 9
        // = 19 of 20 bytes and is refused.
        ok = std::sscanf(t.c_str() + used, "%c%2d%c%2d%c%2d%n", &sep, &d.hour, &c1, &d.minute, &c2, &d.second, &more) == 6 &&
             (sep == ' ' || sep == 'T') && c1 == ':' && c2 == ':' && static_cast<size_t>(used + more) == t.size();
    }
    if (!ok || !d.valid()) Fail(where, j, "not a date (yyyy-mm-dd hh:mm:ss)");
    return d;
}

std::any ValueConversion::Natural(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // Up to the int64_t maximum the result is signed, so 5 and -5 come out as the same type;
        // only larger values stay uint64_t.
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(u);
        return u;
    }
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    // Null, arrays and objects give an empty std::any.
    return {};
}

}  // namespace JsonPellam
