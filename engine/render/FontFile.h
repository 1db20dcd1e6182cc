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

    // Throws DataError naming `what` and the fault.
    static void Check(std::span<const uint8_t> bytes, const std::string& what);
    // Checks, then returns the bytes with the padding after them.
    static std::vector<uint8_t> Prepare(std::vector<uint8_t> bytes, const std::string& what);
};

}  // namespace eng
