#pragma once
// A signed length of time in ticks of 100 ns: the time-span kind of the mapper
// (written "[-][d.]hh:mm:ss[.fffffff]", see ColumnText).
#include <chrono>
#include <cstdint>
#include <ratio>

namespace Qv::Datas::Sqlites::Orm {

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

}  // namespace Qv::Datas::Sqlites::Orm
