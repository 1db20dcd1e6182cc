#pragma once
// Voices on an SDL_mixer device. Each decoded clip is converted once to the device's
// format (and once more per pitch in use: a pitched voice plays a resampled copy,
// since SDL_mixer has no rate control). Starting part-way plays a view into that
// buffer. A streamed clip is never held whole: its voice plays a short silent chunk
// on a loop, and a channel effect writes the clip over it as it decodes
// (StreamFeed), each voice with its own decoder. The shared clock of
// TrackedAudioBackend decides when a voice is over; the device only makes it heard.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/TrackedAudioBackend.h"

struct Mix_Chunk;

namespace eng {

class SdlMixerBackend : public TrackedAudioBackend {
public:
    // Null when no audio device can be opened (the reason is logged).
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    void Advance(double seconds) override;

    static constexpr int kChannels = 64;

private:
    SdlMixerBackend(int frequency, uint16_t format, int channels);

    struct Converted {
        std::weak_ptr<const AudioData> owner;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    bool OnStart(Voice& v) override;
    void OnEnd(Voice& v) override;
    void OnPause(Voice& v) override;
    void OnApply(Voice& v, bool restart) override;
    void OnSeek(Voice& v) override;

    Converted* Convert(const std::shared_ptr<const AudioData>& data, float pitch);
    bool PlayOnDevice(Voice& v);
    bool StreamOnDevice(Voice& v);
    void TakeChannel(Voice& v, int channel);
    void HaltOnDevice(Voice& v);
    void ApplyMix(const Voice& v);
    void DropUnused();

    int frequency_;
    uint16_t format_;
    int deviceChannels_;
    int frameBytes_;
    Mix_Chunk* silence_ = nullptr;  // what a streamed voice's channel plays under its feed
    std::vector<uint8_t> silenceBytes_;
    // Keyed by clip and pitch in hundredths.
    std::map<std::pair<const AudioData*, int>, Converted> converted_;
};

}  // namespace eng
