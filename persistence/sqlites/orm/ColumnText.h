#pragma once
// The stored text forms of dates and time spans, the same whatever the locale:
//   date and time  "yyyy-mm-dd hh:mm:ss" (to the second)
//   time span      "[-][d.]hh:mm:ss[.fffffff]": 1 day 2 h 3 min 4 s is "1.02:03:04",
//                  1.5 s is "00:00:01.5000000"
// Parsing takes exactly what is written, and also a span without seconds
// ("hh:mm") or a bare number of days; anything else gives nullopt.
#include <optional>
#include <string>
#include <string_view>

#include "engine/WallClock.h"
#include "persistence/sqlites/orm/TimeSpan.h"

namespace Qv::Datas::Sqlites::Orm {

// The text without leading or trailing white space.
std::string_view Trimmed(std::string_view s);

class ColumnText {
public:
    ColumnText() = delete;

    static std::string DateTimeText(const eng::DateTime& value);
    static std::optional<eng::DateTime> ParseDateTime(std::string_view text);
    static std::string TimeSpanText(TimeSpan value);
    static std::optional<TimeSpan> ParseTimeSpan(std::string_view text);
};

}  // namespace Qv::Datas::Sqlites::Orm
