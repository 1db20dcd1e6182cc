#pragma once
// TrueType files checked before stb_truetype reads them. stb_truetype trusts every
// offset in a font; this checks the structure it walks (table directory, the
// tables it needs and their sizes, glyph locations, the character map it picks,
// composite glyphs that would contain themselves) and the loaders keep the bytes
// followed by zeros, so the reads stb makes at bounded distances after a checked
// start (a glyph's points, a search through a table) stay inside memory.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

class FontFile {
public:
    // Zeros kept after a font's bytes: past the farthest stb_truetype reads from
    // a start the check has placed inside the file (a glyph's 65,535 points, a kern
    // or GPOS search over 16-bit counts and offsets).
    static constexpr size_t kPadding = size_t{1} << 20;

    // A font's bytes and the padding after them, in pages of their own. The padding
    // is never written, so its pages stay the kernel's shared zero page: a font costs
    // its file, not a mebibyte more.
    class Bytes {
    public:
        Bytes() = default;
        explicit Bytes(std::span<const uint8_t> bytes);
        ~Bytes();
        Bytes(Bytes&& other) noexcept;
        Bytes& operator=(Bytes&& other) noexcept;
        Bytes(const Bytes&) = delete;
        Bytes& operator=(const Bytes&) = delete;
        const uint8_t* data() const { return data_; }
        size_t size() const { return size_; }  // the file's bytes and kPadding zeros

    private:
        uint8_t* data_ = nullptr;
        size_t size_ = 0;
        size_t mapped_ = 0;
    };

    // Throws DataError naming `what` and the fault.
    static void Check(std::span<const uint8_t> bytes, const std::string& what);
    // Checks, then returns the bytes with the padding after them.
    static Bytes Prepare(std::span<const uint8_t> bytes, const std::string& what);
};

}  // namespace eng
