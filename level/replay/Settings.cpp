/*
 * Creates the shared instance on the first call and returns that same object afterwards.
 */
#include "level/replay/Settings.h"

namespace Corvel::Replay {

Settings& Settings::getInstance() {
    static Settings instance;
    return instance;
}

}  // namespace Corvel::Replay
