/*
 * Reads an image's header through stb_image and refuses bad sizes before memory is spent on
 * pixels. The byte count has to fit the int that stb takes, then the sides are checked, and last
 * the pixel count is weighed against the file's size.
 */
#include "engine/render/ImageHeader.h"

#include <stb_image.h>

#include <limits>

#include "engine/TypeRegistry.h"

namespace eng {
namespace {
// Up to this many pixels the ratio to the file's size is not asked about.
constexpr uint64_t kPixelsAnySize = uint64_t{1} << 22;
constexpr uint64_t kPixelsPerByte = 1100;
}  // namespace

ImageHeader::Size ImageHeader::Check(std::span<const uint8_t> bytes, const std::string& what) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) throw DataError(what + ": file too large");
    Size s;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &s.width, &s.height, &s.channels))
        throw DataError(what + ": not a readable image (" + stbi_failure_reason() + ")");
    if (s.width <= 0 || s.height <= 0 || s.width > kMaxSide || s.height > kMaxSide)
        throw DataError(what + ": " + std::to_string(s.width) + "x" + std::to_string(s.height) + " pixels; at most " +
                        std::to_string(kMaxSide) + " on a side");
    const uint64_t pixels = static_cast<uint64_t>(s.width) * static_cast<uint64_t>(s.height);
    // 2048x2048 is exactly the 4,194,304 limit and passes at any file size. 4096x4096 is
    // 16,777,216 pixels and needs at least 15,253 bytes.
    if (pixels > kPixelsAnySize && pixels > kPixelsPerByte * bytes.size())
        throw DataError(what + ": " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                        " pixels cannot come from " + std::to_string(bytes.size()) + " bytes");
    return s;
}

}  // namespace eng
