/*
 * Points a tip at the shared FileUtils, storing nothing there.
 */
#include "profile/info/Tips.h"

#include "profile/info/RecordFields.h"

namespace Corvel::Info {

Tips::Tips() : file(&FileUtils::getInstance()) {}

}  // namespace Corvel::Info
