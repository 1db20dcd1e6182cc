#pragma once
// The game's copy of the platform facade: the framework's class under its plain name.
#include "profile/qv/Platform.h"

using Platform = Qv::Platforms::Platform;
