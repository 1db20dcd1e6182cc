#pragma once
// 2D texture whose pixels live on the CPU, readable and writable in blocks. Rows
// count from the bottom: pixel (0, 0) is the lower-left corner, as texture
// coordinates (0, 0) are. apply() hands the changes to the GPU copy.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/Color.h"

namespace eng {

enum class TextureFormat { RGBA32, RGB24, Alpha8 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture2D : public Asset {
    ENG_OBJECT(Texture2D, Asset)

    // Throws std::invalid_argument for a size outside 1..16384.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    Texture2D() : Texture2D(1, 1) {}
    // A new texture with the same pixels and settings.
    std::shared_ptr<Texture2D> clone() const;

    // Decodes PNG (or any format stb_image reads); throws std::runtime_error naming
    // `what` (a file or asset path) when the data is not an image.
    static std::shared_ptr<Texture2D> decode(std::span<const uint8_t> bytes, const std::string& what);
    static std::shared_ptr<Texture2D> loadFile(const std::filesystem::path& file);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f);
    TextureWrapMode wrapMode() const { return wrap_; }
    void setWrapMode(TextureWrapMode w);

    // Single pixels follow the wrap mode outside the texture, as sampling does.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
    // Bilinear sample at texture coordinates, wrap mode applied.
    Color getPixelBilinear(float u, float v) const;

    // Blocks are rows from the bottom, each left to right. A block that leaves
    // the texture, or an array of the wrong length, throws std::out_of_range
    // naming the texture and the block.
    std::vector<Color> getPixels() const;
    std::vector<Color> getPixels(int x, int y, int blockWidth, int blockHeight) const;
    void setPixels(std::span<const Color> colors);
    void setPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    std::vector<Color32> getPixels32() const;
    void setPixels32(std::span<const Color32> colors);
    void setPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);

    // Marks the pixels for upload; mipmaps are rebuilt when the texture has them
    // and updateMipmaps is set.
    void apply(bool updateMipmaps = true);
    // New size with undefined (cleared) pixels.
    void reinitialize(int width, int height);
    // New size keeping the picture, bilinear.
    void rescale(int width, int height);

    std::vector<uint8_t> encodeToPng() const;

    // Four bytes per pixel, RGBA, rows from the bottom.
    const std::vector<uint8_t>& data() const {
        ensurePixels();
        return pixels_;
    }

    // The file the pixels came from. While they stay unchanged, a backend that
    // keeps its own copy may drop the CPU one (releasePixels); anything that
    // reads them afterwards loads the file again. Any pixel change forgets it.
    const std::filesystem::path& sourceFile() const { return source_; }
    void setSourceFile(std::filesystem::path file) { source_ = std::move(file); }
    bool pixelsReleasable() const { return !source_.empty() && !released_; }
    bool pixelsResident() const { return !released_; }
    // Frees the CPU pixels when they can be loaded again; else does nothing.
    void releasePixels() const;
    uint64_t revision() const { return revision_; }
    uint64_t samplerRevision() const { return samplerRevision_; }
    bool updateMipmapsOnUpload() const { return updateMips_; }

private:
    void checkBlock(int x, int y, int w, int h, size_t count) const;
    // Loads dropped pixels again; throws std::runtime_error naming the file when
    // it cannot be read or no longer has the texture's size.
    void ensurePixels() const;
    // Before writing pixels: back in memory, and no longer those of the file.
    void willWrite() {
        ensurePixels();
        source_.clear();
    }
    size_t offset(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    }
    int wrap(int v, int size) const;
    Color32 normalised(Color32 c) const;

    int width_;
    int height_;
    TextureFormat format_;
    bool mipmaps_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    // Dropped and loaded again through the const readers: a cache of the file.
    mutable std::vector<uint8_t> pixels_;
    mutable bool released_ = false;
    std::filesystem::path source_;
    uint64_t revision_ = 1;
    uint64_t samplerRevision_ = 1;
    bool updateMips_ = true;
};

}  // namespace eng
