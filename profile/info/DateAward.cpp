/*
 * Points a daily reward at the shared FileUtils, storing nothing there.
 */
#include "profile/info/DateAward.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

DateAward::DateAward() : file(&FileUtils::getInstance()) {}

}  // namespace Corvel::Info
