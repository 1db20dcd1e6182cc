/*
 * Passes the rating and further-games requests straight to the host by method name.
 */
#include "profile/qv/AppHelper.h"

#include "engine/host/Host.h"

namespace Qv::Platforms {

void AppHelper::Rate(const std::string& packageName) { eng::Host::callVoid("rate", packageName); }

void AppHelper::MoreGames() { eng::Host::callVoid("moreGames"); }

}  // namespace Qv::Platforms
