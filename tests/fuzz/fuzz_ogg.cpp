// Ogg Vorbis decoding. Page checksums are put right first, so that the mutations
// reach the Vorbis decoder instead of stopping at the container check.
#include <cstring>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/OggPages.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
void fixChecksums(std::vector<uint8_t>& b) {
    for (size_t pos = 0; b.size() - pos >= 27 && std::memcmp(&b[pos], "OggS", 4) == 0;) {
        const size_t segments = b[pos + 26];
        if (b.size() - pos - 27 < segments) return;
        size_t body = 0;
        for (size_t k = 0; k < segments; ++k) body += b[pos + 27 + k];
        const size_t size = 27 + segments + body;
        if (b.size() - pos < size) return;
        std::memset(&b[pos + 22], 0, 4);
        const uint32_t crc = eng::OggPages::Crc({&b[pos], size});
        for (int k = 0; k < 4; ++k) b[pos + 22 + static_cast<size_t>(k)] = static_cast<uint8_t>(crc >> (8 * k));
        pos += size;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    td::fuzz::setUp();
    std::vector<uint8_t> bytes(data, data + size);
    fixChecksums(bytes);
    try {
        (void)eng::AudioDecoder::Decode(bytes, "fuzz.ogg");
    } catch (const eng::AudioDecodeError&) {
    }
    return 0;
}
