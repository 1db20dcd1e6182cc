#pragma once
// What a playing voice sounds like; the audio module works these out each frame
// from the source, the listener and the master volume.

namespace eng {

struct VoiceSettings {
    float gain = 1;   // 0..1, everything included (volume, distance, master)
    float pan = 0;    // -1 left .. +1 right
    float pitch = 1;  // playback rate; values <= 0 are taken as the smallest rate
    bool loop = false;

    bool operator==(const VoiceSettings&) const = default;
};

}  // namespace eng
