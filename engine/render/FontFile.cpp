/*
 * Checks a TrueType file's structure before use and keeps accepted bytes in memory with zeros
 * behind them. Check runs a Checker once over the bytes; Prepare does the same, then copies them
 * into a Bytes, which owns its own mapping. Within a run the order matters: the directory fills
 * the table map, the table sizes and glyph count come out of it, the glyph starts follow, and the
 * composite walk needs those starts. The first fault throws DataError, so a refused font never
 * reaches the copy.
 */
#include "engine/render/FontFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <new>
#include <utility>

#include "engine/TypeRegistry.h"

namespace eng {
namespace {

// Most levels of composite glyphs inside one another that a font may use.
constexpr int kMaxCompositeDepth = 16;

// Offsets count from the start of the file, also for a font inside a collection. They are 64-bit
// so that sums of 32-bit fields from the file cannot wrap.
struct Table {
    uint64_t offset = 0, length = 0;
};

// Good for one run over one font. It keeps a view of the bytes and a reference to the name, so
// both must outlive it; Check uses it as a temporary within one statement.
class Checker {
public:
    Checker(std::span<const uint8_t> b, const std::string& what) : b_(b), what_(what) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw DataError(what_ + ": not a usable TrueType font (" + why + ")");
    }

    // Fonts are big-endian: bytes 01 02 give 258. The result is 32 bits wide so that u32 can shift
    // the high half up by 16 without touching a sign bit.
    uint32_t u16(uint64_t at) const {
        if (at + 2 > b_.size()) fail("reads past the end of the file");
        return static_cast<uint32_t>(b_[at] << 8 | b_[at + 1]);
    }
    uint32_t u32(uint64_t at) const { return u16(at) << 16 | u16(at + 2); }

    void run() {
        if (b_.size() < 12) fail("shorter than a table directory");
        uint64_t dir = 0;
        const uint32_t tag = u32(0);
        if (tag == 0x74746366) {  // "ttcf": a collection, of which the first font is read
            if (u32(8) == 0) fail("an empty collection");
            dir = u32(12);
        }
        const uint32_t version = u32(dir);
        if (version == 0x4F54544F) fail("CFF outlines are not read, only TrueType ones");
        if (version != 0x00010000 && version != 0x74727565 && version != 0x31000000) fail("unknown outline format");
        const uint32_t count = u16(dir + 4);
        // A directory is 12 bytes and then 16 for each table, so 10 tables end 172 bytes after its
        // start.
        if (dir + 12 + 16ull * count > b_.size()) fail("the table directory runs past the end of the file");
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t rec = dir + 12 + 16ull * i;
            Table t{u32(rec + 8), u32(rec + 12)};
            // The offset is tested first, so the subtraction for the length cannot go below zero.
            if (t.offset > b_.size() || t.length > b_.size() - t.offset)
                fail("table " + tagName(u32(rec)) + " runs past the end of the file");
            tables_[u32(rec)] = t;
        }
        // The minimum lengths cover the fixed fields read below, such as the two bytes at 34 in
        // hhea. Tables given 0 here depend on the glyph count or format and are measured once
        // those are known.
        const Table head = need("head", 54), hhea = need("hhea", 36), maxp = need("maxp", 6), hmtx = need("hmtx", 0),
                    loca = need("loca", 0), glyf = need("glyf", 0), cmap = need("cmap", 4);
        const uint32_t locaFormat = u16(head.offset + 50);
        if (locaFormat > 1) fail("unknown glyph location format");
        glyphs_ = u16(maxp.offset + 4);
        const uint32_t longMetrics = u16(hhea.offset + 34);
        if (longMetrics == 0) fail("no horizontal metrics");
        // The first glyphs have 4 bytes each and the rest 2: 3 long metrics for 10 glyphs need 12
        // + 14 = 26 bytes. The condition keeps the unsigned subtraction from wrapping when there
        // are fewer glyphs than long metrics.
        const uint64_t metricBytes = 4ull * longMetrics + (glyphs_ > longMetrics ? 2ull * (glyphs_ - longMetrics) : 0);
        if (hmtx.length < metricBytes) fail("horizontal metrics shorter than the glyphs need");
        const uint64_t entry = locaFormat ? 4 : 2;
        // There is one entry more than there are glyphs, because a glyph ends where the next one
        // starts.
        if (loca.length < entry * (glyphs_ + 1ull)) fail("glyph locations shorter than the glyphs need");
        glyf_ = glyf;
        starts_.resize(glyphs_ + 1ull);
        for (uint32_t g = 0; g <= glyphs_; ++g) {
            // The short format stores half the offset, so a stored 50 means byte 100.
            starts_[g] = locaFormat ? u32(loca.offset + 4ull * g) : 2ull * u16(loca.offset + 2ull * g);
            // Starts may repeat but never fall. Two equal starts mean a glyph without an outline,
            // such as a space.
            if (starts_[g] > glyf.length || (g > 0 && starts_[g] < starts_[g - 1]))
                fail("glyph " + std::to_string(g) + " lies outside the glyph table");
            // Glyph g - 1 is judged at step g, when its end is known. Ten bytes hold the contour
            // count and the four box values, so the box reads below stay inside the glyph.
            if (g > 0 && starts_[g] != starts_[g - 1] && starts_[g] - starts_[g - 1] < 10)
                fail("glyph " + std::to_string(g - 1) + " is too short");
            // The bounding box sizes the glyph's bitmap; upside down, it would size it below zero.
            if (g > 0 && starts_[g] != starts_[g - 1]) {
                const uint64_t at = glyf.offset + starts_[g - 1];
                // The box values are signed 16-bit numbers: FFFE is -2, and without the casts it
                // would compare as 65534.
                if (static_cast<int16_t>(u16(at + 2)) > static_cast<int16_t>(u16(at + 6)) ||
                    static_cast<int16_t>(u16(at + 4)) > static_cast<int16_t>(u16(at + 8)))
                    fail("glyph " + std::to_string(g - 1) + " has an inverted bounding box");
            }
        }
        checkCharacterMap(cmap);
        state_.assign(glyphs_, 0);
        // Each glyph starts a walk of its own, as a composite may be named by no other glyph. This
        // needs the full list of starts and a cleared state per glyph.
        for (uint32_t g = 0; g < glyphs_; ++g) checkComposite(g, 0);
    }

private:
    static std::string tagName(uint32_t t) {
        std::string s;
        for (int k = 3; k >= 0; --k) {
            char c = static_cast<char>(t >> (8 * k));
            // Tags come from the file and may hold any byte, so unprintable ones become question
            // marks in the message.
            s += c >= 32 && c < 127 ? c : '?';
        }
        return "'" + s + "'";
    }

    Table need(const char* name, uint64_t minLength) const {
        // The name must have four characters; they are packed first character highest, as u32
        // reads a tag from the file.
        const uint32_t tag = static_cast<uint32_t>(name[0]) << 24 | static_cast<uint32_t>(name[1]) << 16 |
                             static_cast<uint32_t>(name[2]) << 8 | static_cast<uint32_t>(name[3]);
        auto it = tables_.find(tag);
        if (it == tables_.end()) fail(std::string("no '") + name + "' table");
        if (it->second.length < minLength) fail(std::string("the '") + name + "' table is too short");
        return it->second;
    }

    // The subtable stb_truetype will use, as it picks it, must hold what its header says.
    void checkCharacterMap(const Table& cmap) const {
        const uint32_t n = u16(cmap.offset + 2);
        if (4 + 8ull * n > cmap.length) fail("character map directory runs past its table");
        bool found = false;
        // Each record that qualifies is checked, not just one, and the others are passed over
        // without a look at their contents.
        for (uint32_t i = 0; i < n; ++i) {
            const uint64_t rec = cmap.offset + 4 + 8ull * i;
            const uint32_t platform = u16(rec), encoding = u16(rec + 2);
            const bool used = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            if (!used) continue;
            found = true;
            const uint64_t at = u32(rec + 4);
            if (at + 4 > cmap.length) fail("character map runs past its table");
            // Subtable offsets count from the start of the character map. The test above makes
            // sure the room left is at least the 4 bytes it asks for.
            const uint64_t start = cmap.offset + at, room = cmap.length - at;
            const uint32_t format = u16(start);
            if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
                fail("character map of format " + std::to_string(format) + ", which is not read");
            uint64_t need = 0;
            if (format == 0)
                need = 262;
            else if (format == 4)
                need = 16 + 8ull * (u16(start + 6) / 2);
            else if (format == 6)
                need = 10 + 2ull * u16(start + 8);
            else if (format == 12 || format == 13)
                need = room >= 16 ? 16 + 12ull * u32(start + 12) : 16;
            if (need > room) fail("character map of format " + std::to_string(format) + " runs past its table");
        }
        if (!found) fail("no Unicode character map");
    }

    // A composite glyph names others; none may contain itself, and the nesting is
    // bounded, as stb_truetype follows it by recursion.
    void checkComposite(uint32_t g, int depth) {
        if (state_[g] == 2) return;
        // State 1 belongs to a glyph whose parts are still being walked further up the call chain,
        // so meeting it closes a loop. A part shared by two glyphs is already at 2 and passes.
        if (state_[g] == 1) fail("composite glyph " + std::to_string(g) + " contains itself");
        if (depth > kMaxCompositeDepth) fail("composite glyphs nested too deep");
        if (starts_[g] == starts_[g + 1]) {
            state_[g] = 2;
            return;
        }
        uint64_t at = glyf_.offset + starts_[g];
        const uint64_t end = glyf_.offset + starts_[g + 1];
        // The first field is the contour count; a negative one marks a composite, and any other
        // glyph has no parts to follow.
        if (static_cast<int16_t>(u16(at)) >= 0) {
            state_[g] = 2;
            return;
        }
        // Set before the parts are walked, or a glyph that names itself would not be noticed.
        state_[g] = 1;
        at += 10;
        // Bit 0x20 says another part follows. Starting with it set makes the loop read the first
        // part.
        for (uint32_t flags = 0x20; flags & 0x20;) {
            if (at + 4 > end) fail("composite glyph " + std::to_string(g) + " runs past its end");
            flags = u16(at);
            const uint32_t part = u16(at + 2);
            if (part >= glyphs_) fail("composite glyph " + std::to_string(g) + " names a missing glyph");
            // A part has 4 bytes of flags and glyph number, 2 or 4 of arguments, and up to 8 of
            // scaling. Flags 0x29 give 4 + 4 + 2 = 10 bytes.
            at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
            checkComposite(part, depth + 1);
        }
        state_[g] = 2;
    }

    std::span<const uint8_t> b_;
    const std::string& what_;
    std::map<uint32_t, Table> tables_;
    uint32_t glyphs_ = 0;
    Table glyf_;
    // Relative to the glyph table, with glyphs_ + 1 entries, so entry g + 1 exists for the last
    // glyph too.
    std::vector<uint64_t> starts_;
    std::vector<uint8_t> state_;  // per glyph: 0 not seen, 1 on the way, 2 done
};

}  // namespace

void FontFile::Check(std::span<const uint8_t> bytes, const std::string& what) {
    Checker(bytes, what).run();
}

FontFile::Bytes FontFile::Prepare(std::span<const uint8_t> bytes, const std::string& what) {
    Check(bytes, what);
    return Bytes(bytes);
}

FontFile::Bytes::Bytes(std::span<const uint8_t> bytes) {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_ = bytes.size() + kPadding;
    // Rounded up to whole pages and kept for munmap. With 4096-byte pages, a 5000-byte file and
    // its padding are 1,053,576 bytes, which take 258 pages or 1,056,768 bytes.
    mapped_ = (size_ + page - 1) / page * page;
    // Fresh anonymous pages read as zeros; only those the file is copied into are touched.
    void* p = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<uint8_t*>(p);
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
}

FontFile::Bytes::~Bytes() {
    if (data_) munmap(data_, mapped_);
}

// The source is left null and empty, so just one object unmaps the pages.
FontFile::Bytes::Bytes(Bytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

FontFile::Bytes& FontFile::Bytes::operator=(Bytes&& other) noexcept {
    // Without this test a self-move would unmap the pages and then keep the pointer to them.
    if (this != &other) {
        if (data_) munmap(data_, mapped_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

}  // namespace eng
