#pragma once
// Writes the preference store's changes at the end of every frame that made any, so
// a crash loses at most that frame's changes.
#include "engine/EngineModule.h"
#include "engine/prefs/PrefStore.h"

namespace eng {

class PrefFlushModule : public EngineModule {
public:
    const char* moduleName() const override { return "preference store"; }
    int order() const override { return 1000; }  // after every other module's frame end
    void FrameEnd() override { PrefStore::flushGlobal(); }
};

}  // namespace eng
