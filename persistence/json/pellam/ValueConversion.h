#pragma once
// The mapping's general value conversion, from a JSON value to a property's type:
// between number types (a decimal rounds half to even into a whole number), from
// text to numbers, truth values and dates, from numbers and truth values to text.
// Numbers read from text take the culture-invariant form. A value out of the
// target's range or of the wrong kind throws eng::DataError naming where and the
// value; JSON null gives the type's zero (empty text, 1970-01-01 for a date).
#include <cstdint>
#include <string>

#include "engine/TypeRegistry.h"
#include "engine/WallClock.h"

namespace JsonPellam {

using Json = nlohmann::ordered_json;

class ValueConversion {
public:
    ValueConversion() = delete;

    static int64_t ToInt64(const Json& j, const std::string& where, int64_t lo, int64_t hi);
    static uint64_t ToUInt64(const Json& j, const std::string& where, uint64_t hi);
    static double ToDouble(const Json& j, const std::string& where);
    static bool ToBool(const Json& j, const std::string& where);
    static char ToChar(const Json& j, const std::string& where);
    static std::string ToText(const Json& j, const std::string& where);
    // "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or with a "T" between; "/" also separates.
    static eng::DateTime ToDate(const Json& j, const std::string& where);

    // The value a JSON reader hands over for a primitive JSON value: int64_t (uint64_t
    // above its range), double, std::string or bool.
    static std::any Natural(const Json& j);

    [[noreturn]] static void Fail(const std::string& where, const Json& j, const std::string& what);
};

}  // namespace JsonPellam
