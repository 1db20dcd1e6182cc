#pragma once
// Reads WAV (through SDL, any format SDL converts) and Ogg Vorbis (through
// stb_vorbis) into AudioData. The format is told by the bytes, not the extension.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioData.h"

namespace eng {

class AudioDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioDecoder {
public:
    // `source` names the file in messages. Throws AudioDecodeError.
    static AudioData Decode(const std::vector<uint8_t>& bytes, const std::string& source);
    static AudioData DecodeFile(const std::filesystem::path& file);

    // A canonical 16-bit PCM WAV file of the data (tests and tools write clips with it).
    static std::vector<uint8_t> EncodeWav(const AudioData& data);

    // Memory the Ogg decoder may use for one file's headers and state, and the
    // longest clip it decodes (a clip is held whole: ten minutes of stereo at 48 kHz
    // is 110 MiB).
    static constexpr size_t kOggDecoderMemory = size_t{4} << 20;
    static constexpr int kOggLongestSeconds = 10 * 60;

private:
    static AudioData DecodeWav(const std::vector<uint8_t>& bytes, const std::string& source);
    static AudioData DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& source);
};

}  // namespace eng
