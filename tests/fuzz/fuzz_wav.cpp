// WAV decoding through the engine's checks and SDL.
#include <cstring>

#include "engine/audio/AudioDecoder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    td::fuzz::setUp();
    std::vector<uint8_t> bytes(data, data + size);
    // Most inputs should be taken for WAV: give them its magic.
    if (bytes.size() >= 12) {
        std::memcpy(bytes.data(), "RIFF", 4);
        std::memcpy(bytes.data() + 8, "WAVE", 4);
    }
    try {
        (void)eng::AudioDecoder::Decode(bytes, "fuzz.wav");
    } catch (const eng::AudioDecodeError&) {
    }
    return 0;
}
