#pragma once
// Reads WAV (through SDL, any format SDL converts) and Ogg Vorbis (through
// stb_vorbis) into AudioData. The format is told by the bytes, not the extension.
// Clips load through Read: an Ogg file whose PCM would pass kStreamAboveBytes (the
// music) is checked and decoded once to learn its length, and kept encoded to be
// streamed; shorter ones and WAV files (already PCM) are kept decoded.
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
    // As Decode, but streamed when the decoded samples would take more than
    // `streamAboveBytes`.
    static AudioData Read(std::vector<uint8_t> bytes, const std::string& source,
                          size_t streamAboveBytes = kStreamAboveBytes);
    static AudioData ReadFile(const std::filesystem::path& file);
    // The whole file; throws AudioDecodeError naming it when it cannot be read.
    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);

    // A canonical 16-bit PCM WAV file of the data (tests and tools write clips with it).
    static std::vector<uint8_t> EncodeWav(const AudioData& data);

    // Memory the Ogg decoder may use for one file's headers and state, and the
    // longest clip it decodes (a clip is held whole: ten minutes of stereo at 48 kHz
    // is 110 MiB).
    static constexpr size_t kOggDecoderMemory = size_t{4} << 20;
    static constexpr int kOggLongestSeconds = 10 * 60;
    // Half a mebibyte: about 3 s of stereo at 44.1 kHz. Every sound effect stays
    // below it and is decoded once; each tune is streamed.
    static constexpr size_t kStreamAboveBytes = size_t{512} << 10;

private:
    static AudioData DecodeWav(const std::vector<uint8_t>& bytes, const std::string& source);
    // Keeps the samples when `keepAbove` is not passed; otherwise only counts them
    // once past it, and the caller streams the file.
    static AudioData DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& source,
                               size_t keepAbove = SIZE_MAX);
};

}  // namespace eng
