#pragma once
// The size an image file declares, read from its header and refused before any
// decoding when it is too large to hold or more than its bytes could code.
#include <cstdint>
#include <span>
#include <string>

namespace eng {

class ImageHeader {
public:
    static constexpr int kMaxSide = 16384;

    struct Size {
        int width = 0, height = 0, channels = 0;
    };
    // Throws DataError naming `what`: not an image, a side beyond kMaxSide, or more
    // pixels than the file's bytes could code (deflate codes at most about 1,032
    // bytes in one, run-length formats less), so a few bytes never cost gigabytes.
    static Size Check(std::span<const uint8_t> bytes, const std::string& what);
};

}  // namespace eng
