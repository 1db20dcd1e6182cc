#include "engine/StandardModules.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioModule.h"
#include "engine/gui/GuiModule.h"
#include "engine/host/HostMessageModule.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PrefFlushModule.h"

namespace eng {

void InstallStandardModules(Engine& engine) {
    InputModule::Install(engine);
    if (!engine.GetModule<HostMessageModule>()) engine.AddModule(std::make_unique<HostMessageModule>());
    AudioModule::Install(engine);
    GuiModule::Install(engine);
    if (!engine.GetModule<PrefFlushModule>()) engine.AddModule(std::make_unique<PrefFlushModule>());
}

}  // namespace eng
