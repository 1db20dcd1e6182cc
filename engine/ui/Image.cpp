/*
 * Holds tightly packed pixels, top row first, as RGBA or alpha-only bytes, and moves them to and
 * from PNG files. An image loaded from a file remembers its path, so releasePixels can drop the
 * bytes and reload can read them again. SavePng and the pixel readers call ensurePixels before
 * they touch the bytes.
 */
#include "engine/ui/Image.h"

#include <fstream>
#include <iterator>

#include "engine/TypeRegistry.h"
#include "engine/render/ImageHeader.h"

// Static, so another module of the engine may carry its own copy of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::ui {

// Widening width first keeps the product from overflowing int. Pixels start at zero, which is
// transparent in both formats.
Image::Image(int width, int height, ImageFormat format)
    : width_(width), height_(height), format_(format), pixels_(size_t(width) * height * bytesPerPixel(), 0) {}

std::shared_ptr<Image> Image::LoadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError("cannot read " + file.string());
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ImageHeader::Check(bytes, file.string());
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image deliver RGBA whatever channels the file has, which the copy
    // below relies on.
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) throw DataError(file.string() + ": not a readable PNG (" + stbi_failure_reason() + ")");
    auto img = std::make_shared<Image>(w, h);
    std::copy(data, data + size_t(w) * h * 4, img->pixels_.begin());
    stbi_image_free(data);
    img->source_ = file;
    return img;
}

void Image::releasePixels() const {
    if (!pixelsReleasable()) return;
    released_ = true;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
}

void Image::reload() const {
    auto again = LoadPng(source_);
    // width_ and height_ index the pixels, so bytes of another size would be misread. The throw
    // comes before any member changes, and the image stays released.
    if (again->width_ != width_ || again->height_ != height_)
        throw DataError(source_.string() + ": no longer the " + std::to_string(width_) + "x" + std::to_string(height_) +
                        " picture it was");
    pixels_ = std::move(again->pixels_);
    released_ = false;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    ensurePixels();
    if (format_ == ImageFormat::Alpha) {
        // The PNG gets white pixels with the stored value as alpha.
        std::vector<uint8_t> rgba(pixels_.size() * 4, 255);
        for (size_t i = 0; i < pixels_.size(); ++i) rgba[i * 4 + 3] = pixels_[i];
        return stbi_write_png(file.string().c_str(), width_, height_, 4, rgba.data(), width_ * 4) != 0;
    }
    return stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

// Coordinates are not checked here, unlike in pixel(): the caller must keep them inside the image.
uint8_t Image::alpha(int x, int y) const {
    ensurePixels();
    const size_t i = size_t(y) * width_ + x;
    return format_ == ImageFormat::Alpha ? pixels_[i] : pixels_[i * 4 + 3];
}

uint32_t Image::pixel(int x, int y) const {
    // Outside the image the answer is transparent black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    ensurePixels();
    if (format_ == ImageFormat::Alpha) return 0xFFFFFF00u | pixels_[size_t(y) * width_ + x];
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    // Packs red highest and alpha lowest: 255, 128, 0, 255 becomes 0xFF8000FF.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace eng::ui
