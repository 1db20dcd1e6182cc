#pragma once
// Where voices play. Chosen once at start-up: SdlMixerBackend with a device,
// NullAudioBackend headless. Both keep the same clock, so what a test sees as
// playing is what a player would hear: a voice plays for its clip's length
// (divided by its pitch) as the module advances it, unless it loops.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioData.h"
#include "engine/audio/VoiceSettings.h"

namespace eng {

using VoiceId = uint32_t;  // 0 is no voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts `data` at `startSeconds` into it. Returns 0 when it cannot play (logged).
    virtual VoiceId Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings,
                          double startSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    // Moves the playing position to `seconds` into the clip.
    virtual void Seek(VoiceId voice, double seconds) = 0;

    // Started and neither stopped nor run out; a paused voice is still alive.
    virtual bool IsAlive(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is not alive.
    virtual double Position(VoiceId voice) const = 0;
    virtual size_t aliveCount() const = 0;

    // Advances every unpaused voice by `seconds` of playing time and ends the
    // voices that ran out.
    virtual void Advance(double seconds) = 0;
};

}  // namespace eng
