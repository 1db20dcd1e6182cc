/*
 * Vets a whole Ogg Vorbis file in memory and returns its channel count and rate, or throws at the
 * first fault. Check walks the pages in order, verifies each checksum, and reads the
 * identification header straight from the first page. It then gathers the next two packets from
 * their segments, across pages if need be, and hands them to checkComments and checkCodeBooks.
 * Those helpers take a fail callback that must throw, since the code after each call relies on the
 * bad case being gone.
 */
#include "engine/audio/OggPages.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/audio/AudioDecoder.h"

namespace eng {
namespace {

// Entry i is what eight shifts leave of a register whose top byte is i, so Crc can take a whole
// byte per lookup; entry 1 is 0x04C11DB7 itself. Built once, on first use.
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

uint32_t le32(const uint8_t* p);

// Bits of a Vorbis packet, least significant first.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> b) : b_(b) {}
    // False once the packet is used up.
    bool read(int bits, uint32_t& out) {
        out = 0;
        for (int i = 0; i < bits; ++i, ++pos_) {
            if (pos_ >= b_.size() * 8) return false;
            out |= static_cast<uint32_t>((b_[pos_ / 8] >> (pos_ % 8)) & 1) << i;
        }
        return true;
    }

private:
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
};

int bitsFor(uint32_t v) {
    int n = 0;
    for (; v; v >>= 1) ++n;
    return n;
}

// Largest r with r^dims <= entries, as the format defines a lattice book's values.
uint64_t latticeValues(uint64_t entries, uint64_t dims) {
    // dims must not be 0, or p would stay at 1 and the loop would not end; checkCodeBooks refuses
    // such a book first. With 10 entries and 2 dims, 9 fits and 16 does not, so the result is 3.
    uint64_t r = 0;
    for (;; ++r) {
        uint64_t p = 1;
        for (uint64_t d = 0; d < dims && p <= entries; ++d) p *= r + 1;
        if (p > entries) return r;
    }
}

// The comment header's lengths, which the decoder allocates by unchecked, must
// fit inside the packet.
void checkComments(std::span<const uint8_t> p, const std::function<void(const std::string&)>& fail) {
    if (p.size() < 7 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0) fail("no Vorbis comment header");
    size_t at = 7;
    auto length = [&]() -> uint64_t {
        // at never passes p.size(), since both lambdas test before they advance it, so this
        // subtraction cannot wrap.
        if (p.size() - at < 4) fail("comment header cut short");
        const uint64_t n = le32(&p[at]);
        at += 4;
        return n;
    };
    auto skip = [&](uint64_t n) {
        if (n > p.size() - at) fail("comment header names more bytes than it holds");
        at += static_cast<size_t>(n);
    };
    skip(length());  // vendor
    const uint64_t count = length();
    // Each comment takes at least the 4 bytes of its length, so 40 bytes left can hold no more
    // than 10. A huge count is refused before the loop runs.
    if (count > (p.size() - at) / 4) fail("comment header names more comments than it holds");
    for (uint64_t i = 0; i < count; ++i) skip(length());
}

// Walks the code books at the start of the setup header and adds up what the
// decoder will allocate for them; a book is refused before the decoder would
// spend gigabytes (or, with sizes past 2^31, wrap its sums).
void checkCodeBooks(std::span<const uint8_t> setup, const std::function<void(const std::string&)>& fail) {
    if (setup.size() < 7 || setup[0] != 5 || std::memcmp(setup.data() + 1, "vorbis", 6) != 0)
        fail("no Vorbis setup header");
    BitReader in(setup.subspan(7));
    uint32_t count = 0, v = 0;
    if (!in.read(8, count)) fail("setup header cut short");
    uint64_t bytes = 0;
    // The stored number is one less than the number of books, hence <=: a 0 still means one book.
    for (uint32_t book = 0; book <= count; ++book) {
        const std::string name = "code book " + std::to_string(book);
        uint32_t sync = 0, dims = 0, entries = 0, ordered = 0;
        if (!in.read(24, sync) || !in.read(16, dims) || !in.read(24, entries) || !in.read(1, ordered))
            fail("setup header cut short");
        if (sync != 0x564342) fail(name + " lacks its sync pattern");
        if (dims == 0 || entries == 0) fail(name + " is empty");
        // The sum runs on over all the books. Tested before the loops below, it holds them to
        // 699050 entries in total at 24 bytes each.
        bytes += uint64_t{entries} * 24;  // lengths, code words, sorted copies
        if (bytes > OggPages::kMaxCodeBookBytes) fail(name + " is too large");
        if (ordered) {
            if (!in.read(5, v)) fail("setup header cut short");
            for (uint32_t entry = 0; entry < entries;) {
                // A run length, in just enough bits for the entries left: with 8 entries 4 bits,
                // then 2 bits once 5 are done. At least one bit is read per turn, so a string of
                // zero runs still ends when the packet does.
                if (!in.read(bitsFor(entries - entry), v)) fail("setup header cut short");
                entry += v;
                if (entry > entries) fail(name + " has too many code lengths");
            }
        } else {
            uint32_t sparse = 0;
            if (!in.read(1, sparse)) fail("setup header cut short");
            for (uint32_t entry = 0; entry < entries; ++entry) {
                uint32_t used = 1;
                if (sparse && !in.read(1, used)) fail("setup header cut short");
                if (used && !in.read(5, v)) fail("setup header cut short");
            }
        }
        uint32_t lookup = 0;
        if (!in.read(4, lookup)) fail("setup header cut short");
        if (lookup > 2) fail(name + " of unknown lookup type");
        if (lookup == 0) continue;
        uint32_t bits = 0, sequence = 0;
        if (!in.read(32, v) || !in.read(32, v) || !in.read(4, bits) || !in.read(1, sequence))
            fail("setup header cut short");
        // Type 1 shares one short list of values among all dimensions, type 2 stores one per entry
        // and dimension: 10 entries of 2 dims have 3 values or 20.
        const uint64_t values = lookup == 1 ? latticeValues(entries, dims) : uint64_t{entries} * dims;
        bytes += uint64_t{entries} * dims * 4 + values * 4;  // the expanded vectors and the values
        if (bytes > OggPages::kMaxCodeBookBytes) fail(name + " is too large");
        // The values are read only to bring the reader to the next book; bits holds their width
        // less one.
        for (uint64_t k = 0; k < values; ++k)
            if (!in.read(static_cast<int>(bits) + 1, v)) fail("setup header cut short");
    }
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
    std::vector<uint8_t> packet;  // the comment or setup header, put together from its segments
    int packets = 0;              // whole packets seen: identification, comments, setup
    for (size_t n = 0; pos < bytes.size(); ++n) {
        const std::string where = "page " + std::to_string(n);
        if (bytes.size() - pos < 27 || std::memcmp(&bytes[pos], "OggS", 4) != 0 || bytes[pos + 4] != 0)
            fail(where + " is not an Ogg page");
        const size_t segments = bytes[pos + 26];
        if (bytes.size() - pos - 27 < segments) fail(where + " is cut short");
        size_t body = 0;
        for (size_t k = 0; k < segments; ++k) body += bytes[pos + 27 + k];
        // A fixed 27-byte header, one length byte per segment, then the body: segments of 255 and
        // 10 make 27 + 2 + 265 = 294 bytes.
        const size_t size = 27 + segments + body;
        if (bytes.size() - pos < size) fail(where + " is cut short");
        // A copy, because the checksum is taken with its own field zeroed and the input is
        // read-only. The stored value has to be read before the memset wipes it.
        page.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                    bytes.begin() + static_cast<std::ptrdiff_t>(pos + size));
        const uint32_t stored = le32(&page[22]);
        std::memset(&page[22], 0, 4);
        if (Crc(page) != stored) fail(where + " fails its checksum");
        if (n == 0) {
            serial = le32(&page[14]);
            // The identification header: a packet of its own on the first page.
            const uint8_t* id = &page[27 + segments];
            // The body length is tested before id is read, whose last byte used is id[29].
            if (!(page[5] & 0x02) || body < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
                fail("no Vorbis identification header");
            if (le32(id + 7) != 0) fail("unknown Vorbis version");
            s.channels = id[11];
            const uint32_t rate = le32(id + 12);
            // Both sizes are powers of two packed in one byte: 0xB8 gives 8 and 11, blocks of 256
            // and 2048 samples.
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
        // Segments until one shorter than 255 bytes end a packet.
        for (size_t k = 0, at = 27 + segments; k < segments && packets < 3; at += page[27 + k], ++k) {
            // The identification packet was read in place above, so gathering starts with the
            // second. The buffer outlives the page loop, which lets a header go on into the next
            // page.
            if (packets >= 1) {
                if (packet.size() + page[27 + k] > kMaxSetupBytes) fail("header packet too large");
                packet.insert(packet.end(), page.begin() + static_cast<std::ptrdiff_t>(at),
                              page.begin() + static_cast<std::ptrdiff_t>(at + page[27 + k]));
            }
            // Lengths 255, 255, 90 are one packet of 600 bytes; one of exactly 510 ends with a 0.
            // After the third packet only the page checks go on.
            if (page[27 + k] < 255) {
                if (packets == 1) checkComments(packet, fail);
                if (packets == 2) checkCodeBooks(packet, fail);
                packet.clear();
                ++packets;
            }
        }
        pos += size;
    }
    if (bytes.empty()) fail("empty file");
    if (packets < 3) fail("no setup header");
    return s;
}

}  // namespace eng
