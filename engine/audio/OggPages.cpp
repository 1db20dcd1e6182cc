#include "engine/audio/OggPages.h"

#include <array>
#include <cstring>

#include "engine/audio/AudioDecoder.h"

namespace eng {
namespace {

const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

uint32_t OggPages::Crc(std::span<const uint8_t> page) {
    const auto& t = crcTable();
    uint32_t crc = 0;
    for (uint8_t b : page) crc = (crc << 8) ^ t[((crc >> 24) ^ b) & 0xFF];
    return crc;
}

OggPages::Stream OggPages::Check(std::span<const uint8_t> bytes, const std::string& source) {
    auto fail = [&](const std::string& why) { throw AudioDecodeError(source + ": bad Ogg Vorbis data (" + why + ")"); };
    Stream s;
    size_t pos = 0;
    uint32_t serial = 0;
    std::vector<uint8_t> page;
    for (size_t n = 0; pos < bytes.size(); ++n) {
        const std::string where = "page " + std::to_string(n);
        if (bytes.size() - pos < 27 || std::memcmp(&bytes[pos], "OggS", 4) != 0 || bytes[pos + 4] != 0)
            fail(where + " is not an Ogg page");
        const size_t segments = bytes[pos + 26];
        if (bytes.size() - pos - 27 < segments) fail(where + " is cut short");
        size_t body = 0;
        for (size_t k = 0; k < segments; ++k) body += bytes[pos + 27 + k];
        const size_t size = 27 + segments + body;
        if (bytes.size() - pos < size) fail(where + " is cut short");
        page.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                    bytes.begin() + static_cast<std::ptrdiff_t>(pos + size));
        const uint32_t stored = le32(&page[22]);
        std::memset(&page[22], 0, 4);
        if (Crc(page) != stored) fail(where + " fails its checksum");
        if (n == 0) {
            serial = le32(&page[14]);
            // The identification header: a packet of its own on the first page.
            const uint8_t* id = &page[27 + segments];
            if (!(page[5] & 0x02) || body < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
                fail("no Vorbis identification header");
            if (le32(id + 7) != 0) fail("unknown Vorbis version");
            s.channels = id[11];
            const uint32_t rate = le32(id + 12);
            const int small = id[28] & 0x0F, large = id[28] >> 4;
            if (s.channels < 1 || s.channels > 2)
                throw AudioDecodeError(source + ": " + std::to_string(s.channels) +
                                       " channels; only mono and stereo are played");
            if (rate == 0 || rate > 192000) fail("sample rate " + std::to_string(rate));
            if (small < 6 || large > 13 || small > large) fail("block sizes out of range");
            if (!(id[29] & 1)) fail("identification header without its framing bit");
            s.rate = static_cast<int>(rate);
        } else if (le32(&page[14]) != serial) {
            fail("more than one logical stream");
        }
        pos += size;
    }
    if (bytes.empty()) fail("empty file");
    return s;
}

}  // namespace eng
