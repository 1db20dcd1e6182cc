#pragma once
// A sound as the backends play it: interleaved signed 16-bit samples at the file's
// own rate, either decoded whole (short clips) or streamed: the Ogg file's bytes are
// kept and decoded as a voice plays (OggStream), so a tune costs its file size rather
// than its PCM. Both backends play from this, so a clip's length is the same with and
// without a device.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct AudioData {
    int frequency = 44100;         // frames per second
    int channels = 1;              // 1 mono, 2 stereo
    std::vector<int16_t> samples;  // frames * channels values; empty when streamed
    // Streamed clips: the whole Ogg Vorbis file, checked and decoded once when read,
    // and its length in frames.
    std::vector<uint8_t> encoded;
    int64_t encodedFrames = 0;
    size_t decoderBytes = 0;  // what its decoder needs to work in, learnt when it was read

    bool streamed() const { return !encoded.empty(); }
    int64_t frames() const {
        if (streamed()) return encodedFrames;
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
    // Seconds.
    double length() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
};

}  // namespace eng
