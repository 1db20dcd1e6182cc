#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top, or coverage
// alone (one byte a pixel, white: font bakes, a quarter of the memory). The toolkit's
// draw list names images by address; a renderer uploads one as a texture and
// uploads it again whenever version() has moved on. An image kept by a shared
// pointer lets a renderer hold it weakly (weak_from_this). A picture read from a
// file may give up its pixels once a renderer has its own copy; they are read from
// the file again when asked for.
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
    const std::vector<uint8_t>& pixels() const {
        ensurePixels();
        return pixels_;
    }
    // Pixels to change: back in memory, and no longer the file's.
    std::vector<uint8_t>& mutablePixels() {
        ensurePixels();
        source_.clear();
        ++version_;
        return pixels_;
    }
    uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA; coverage reads as white
    uint8_t alpha(int x, int y) const;   // unchecked: x and y inside
    uint64_t version() const { return version_; }

    // The file the pixels are the same as (LoadPng); empty once they change.
    const std::filesystem::path& sourceFile() const { return source_; }
    bool pixelsReleasable() const { return !source_.empty() && !released_; }
    bool pixelsResident() const { return !released_; }
    // Frees the pixels when the file can give them again; else does nothing. Any
    // read afterwards loads the file; one that no longer holds this picture's size
    // throws DataError naming it.
    void releasePixels() const;

private:
    void ensurePixels() const {
        if (released_) reload();
    }
    void reload() const;

    int width_ = 0;
    int height_ = 0;
    ImageFormat format_ = ImageFormat::Rgba;
    // Dropped and read again through the const readers: a cache of the file.
    mutable std::vector<uint8_t> pixels_;
    mutable bool released_ = false;
    std::filesystem::path source_;
    uint64_t version_ = 1;
};

}  // namespace eng::ui
