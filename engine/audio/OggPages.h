#pragma once
// The Ogg container of a Vorbis file, checked before the decoder sees it: every page
// whole and with a matching checksum, one logical stream, and an identification
// header whose channels, rate and block sizes we can play. stb_vorbis trusts the
// container; a file that fails here never reaches it.
#include <cstdint>
#include <span>
#include <string>

namespace eng {

class OggPages {
public:
    struct Stream {
        int channels = 0;
        int rate = 0;
    };

    // What the code books of one file may cost the decoder, and the largest comment
    // or setup header read (real encoders write a few kilobytes of each).
    static constexpr uint64_t kMaxCodeBookBytes = uint64_t{16} << 20;
    static constexpr size_t kMaxSetupBytes = size_t{1} << 20;

    // Throws AudioDecodeError naming `source` and the fault; the comment header's
    // lengths and the setup header's code books, whose sizes the decoder trusts, are
    // checked too.
    static Stream Check(std::span<const uint8_t> bytes, const std::string& source);

    // The page checksum (CRC-32, polynomial 0x04C11DB7, unreflected) of a page
    // whose checksum field holds zeros.
    static uint32_t Crc(std::span<const uint8_t> page);
};

}  // namespace eng
