#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top, or coverage
// alone (one byte a pixel, white: font bakes, a quarter of the memory). The toolkit's
// draw list names images by address; a renderer uploads one as a texture and
// uploads it again whenever version() has moved on. An image kept by a shared
// pointer lets a renderer hold it weakly (weak_from_this).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace eng::ui {

enum class ImageFormat { Rgba, Alpha };

class Image : public std::enable_shared_from_this<Image> {
public:
    Image() = default;
    Image(int width, int height, ImageFormat format = ImageFormat::Rgba);

    // Throws DataError naming the file when it is missing or not a picture.
    static std::shared_ptr<Image> LoadPng(const std::filesystem::path& file);
    // Writes a PNG; false when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    ImageFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == ImageFormat::Alpha ? 1 : 4; }
    // bytesPerPixel() bytes a pixel: R, G, B, A, or A alone.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() {
        ++version_;
        return pixels_;
    }
    uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA; coverage reads as white
    uint8_t alpha(int x, int y) const;   // unchecked: x and y inside
    uint64_t version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    ImageFormat format_ = ImageFormat::Rgba;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace eng::ui
