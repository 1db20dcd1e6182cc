#pragma once
// Delivers the host application's queued messages at the start of every frame,
// before any game code of that frame runs.
#include "engine/EngineModule.h"
#include "engine/host/HostMessages.h"

namespace eng {

class HostMessageModule : public EngineModule {
public:
    const char* moduleName() const override { return "host messages"; }
    void FrameBegin() override { HostMessages::deliver(); }
};

}  // namespace eng
