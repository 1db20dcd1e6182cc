#pragma once
// Headless audio: the voice clock without a device. Tests ask it what plays.
#include "engine/audio/TrackedAudioBackend.h"

namespace eng {

class NullAudioBackend : public TrackedAudioBackend {
public:
    const char* name() const override { return "null"; }
};

}  // namespace eng
