#pragma once
// Decoded sound: interleaved signed 16-bit samples at the file's own rate. Both
// backends play from this, so a clip's length is the same with and without a device.
#include <cstdint>
#include <vector>

namespace eng {

struct AudioData {
    int frequency = 44100;         // frames per second
    int channels = 1;              // 1 mono, 2 stereo
    std::vector<int16_t> samples;  // frames * channels values

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    // Seconds.
    double length() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
};

}  // namespace eng
