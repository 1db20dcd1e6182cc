#pragma once
// What the desktop host's store dialog shows for each product the game sells:
// 0 the energy-limit pack, 1..6 the diamond packs of the catalogue.
#include <map>

#include "engine/host/DesktopHost.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class HostProducts {
public:
    static std::map<int, eng::DesktopHost::Product> forDesktop(Corvel::Constant::MyEnvironment& environment);
};
