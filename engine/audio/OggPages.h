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

    // Throws AudioDecodeError naming `source` and the fault.
    static Stream Check(std::span<const uint8_t> bytes, const std::string& source);

    // The page checksum (CRC-32, polynomial 0x04C11DB7, unreflected) of a page
    // whose checksum field holds zeros.
    static uint32_t Crc(std::span<const uint8_t> page);
};

}  // namespace eng
