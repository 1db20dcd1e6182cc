#pragma once
// The framework's copy of the device tier and platform version. It answers from the
// game's computation, so the particle, shader and texture choices and the game's
// scene choice never disagree on one device.
#include "profile/host/AndroidManager.h"
#include "profile/host/SysInfoManager.h"

namespace Qv::Device {

using SysInfoManager = ::SysInfoManager;
using AndroidManager = ::AndroidManager;

}  // namespace Qv::Device
