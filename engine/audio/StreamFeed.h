#pragma once
// The device's side of a streamed voice: fills the device's buffers from an
// OggStream, converted to the device's format and rate (times the pitch) as it goes,
// from the start frame on, back at the clip's start when it loops and silence after
// its end when not. SdlMixerBackend runs Fill on the device's thread, as a channel
// effect over a silent looping chunk; nothing else touches a feed while it plays.
#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/OggStream.h"

namespace eng {

class StreamFeed {
public:
    struct Format {
        int frequency = 44100;
        uint16_t format = AUDIO_S16SYS;
        int channels = 2;
    };
    // Null when the clip is not streamed or cannot be converted (logged).
    static std::unique_ptr<StreamFeed> Open(std::shared_ptr<const AudioData> data, const Format& device, float pitch,
                                            int64_t startFrame, bool loop);
    ~StreamFeed();

    // Writes exactly `bytes` of device samples.
    void Fill(uint8_t* out, int bytes);
    bool finished() const { return finished_; }  // past the end of a clip that does not loop

private:
    StreamFeed() = default;
    // Puts the next block of the clip into the converter; false when none is left.
    bool Decode();

    std::unique_ptr<OggStream> stream_;
    SDL_AudioStream* convert_ = nullptr;
    std::vector<int16_t> block_;
    bool loop_ = false;
    bool flushed_ = false;
    bool finished_ = false;
};

}  // namespace eng
