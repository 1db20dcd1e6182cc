#pragma once
// Hands the preference store's changes to its writer thread at the end of every
// frame that made any, so no frame waits for the disk and a crash loses at most the
// last frame or two. The engine's end writes what is left and waits for it.
#include "engine/EngineModule.h"
#include "engine/prefs/PrefStore.h"

namespace eng {

class PrefFlushModule : public EngineModule {
public:
    ~PrefFlushModule() override { PrefStore::flushGlobal(); }
    const char* moduleName() const override { return "preference store"; }
    int order() const override { return 1000; }  // after every other module's frame end
    void FrameEnd() override { PrefStore::flushGlobalInBackground(); }
};

}  // namespace eng
