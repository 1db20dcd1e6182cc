/*
 * Keeps an image in memory as four bytes per pixel, bottom row first, whatever its format, and
 * reads, writes, resizes and encodes it. Pixels loaded from a file can be dropped and are read
 * again from that file when a reader needs them, so readers call ensurePixels before touching the
 * buffer. Written colours pass through normalised, which keeps the bytes in line with the format.
 * Changes are announced through two counters, one for the image and one for the sampling settings.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/render/ImageHeader.h"

namespace eng {

ENG_REGISTER(Texture2D) {}

// The pixels are restored first, since a released texture would otherwise hand an empty buffer to
// the copy. The source path is not passed on, so the copy does not lean on the file.
std::shared_ptr<Texture2D> Texture2D::clone() const {
    ensurePixels();
    auto t = std::make_shared<Texture2D>(width_, height_, format_, mipmaps_);
    t->setName(name());
    t->filter_ = filter_;
    t->wrap_ = wrap_;
    t->pixels_ = pixels_;
    return t;
}

// Sides run from 1 to 16384, which caps the buffer at 1 GiB. Pixels start at zero, except that
// RGB24 gets alpha 255 at once, the value normalised would give it.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format), mipmaps_(mipChain) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height));
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

// Builds a texture from an encoded image, with the given text as its name and as the prefix of its
// read error. Throws if the header check, the decoding or the size check of the constructor fails.
std::shared_ptr<Texture2D> Texture2D::decode(std::span<const uint8_t> bytes, const std::string& what) {
    ImageHeader::Check(bytes, what);
    int w = 0, h = 0, channels = 0;
    // Files store the top row first; the texture keeps the bottom row first.
    stbi_set_flip_vertically_on_load_thread(1);
    // The last argument forces four channels in the output, while channels still reports what the
    // file held.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    // The flag stays set for the thread, so it is put back before anything can throw; later loads
    // on this thread would come out flipped otherwise.
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) throw std::runtime_error(what + ": not a readable image (" + stbi_failure_reason() + ")");
    std::shared_ptr<Texture2D> tex;
    try {
        // Two channels mean grey with alpha, so 2 and 4 keep their alpha, while 1 and 3 become
        // RGB24.
        tex = std::make_shared<Texture2D>(
            w, h, channels == 4 || channels == 2 ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    } catch (...) {
        // The decoded block is a plain C allocation, so it must be freed by hand if the
        // constructor rejects the size.
        stbi_image_free(data);
        throw;
    }
    std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, tex->pixels_.begin());
    stbi_image_free(data);
    tex->setName(what);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = decode(bytes, file.string());
    // The full path served for error texts; the texture itself is named after the bare file name,
    // so "walls/brick.png" becomes "brick". The source path is what ensurePixels reads again
    // later.
    tex->setName(file.stem().string());
    tex->setSourceFile(file);
    return tex;
}

void Texture2D::releasePixels() const {
    if (!pixelsReleasable()) return;
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

// Reloads through a temporary texture and takes over its pixels. If the file is missing,
// unreadable or of another size, this throws with released_ still set, so the next call tries
// again.
void Texture2D::ensurePixels() const {
    if (!released_) return;
    auto again = loadFile(source_);
    // Only the pixels are taken over, so a different size would leave the buffer out of step with
    // width_ and height_.
    if (again->width_ != width_ || again->height_ != height_)
        throw std::runtime_error(source_.string() + ": is " + std::to_string(again->width_) + "x" +
                                 std::to_string(again->height_) + " now, the texture " + std::to_string(width_) + "x" +
                                 std::to_string(height_));
    pixels_ = std::move(again->pixels_);
    released_ = false;
}

void Texture2D::setFilterMode(FilterMode f) {
    filter_ = f;
    // Counted apart from revision_, so a sampling change does not pass for a change of the image.
    ++samplerRevision_;
}

void Texture2D::setWrapMode(TextureWrapMode w) {
    wrap_ = w;
    ++samplerRevision_;
}

// Maps any texel index into 0 to size - 1 according to the wrap mode.
int Texture2D::wrap(int v, int size) const {
    switch (wrap_) {
        case TextureWrapMode::Clamp:
            return std::clamp(v, 0, size - 1);
        case TextureWrapMode::Mirror: {
            int period = size * 2;
            // The remainder of a negative number is negative in C++, so the period is added and
            // the remainder taken again. With size 4 the period is 8: index 4 gives 7 - 4 = 3, and
            // -1 becomes 7, then 0, so edge texels repeat once.
            int m = ((v % period) + period) % period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::Repeat:
            break;
    }
    return ((v % size) + size) % size;
}

Color32 Texture2D::normalised(Color32 c) const {
    // What the format keeps: RGB24 has opaque alpha, Alpha8 only alpha.
    if (format_ == TextureFormat::RGB24) c.a = 255;
    if (format_ == TextureFormat::Alpha8) c.r = c.g = c.b = 255;
    return c;
}

// Coordinates outside the image follow the wrap mode, unlike in setPixel, which ignores them.
Color Texture2D::getPixel(int x, int y) const {
    ensurePixels();
    size_t o = offset(wrap(x, width_), wrap(y, height_));
    return toColor(Color32{pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]});
}

void Texture2D::setPixel(int x, int y, const Color& c) {
    willWrite();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;  // as sampling would miss it
    Color32 b = normalised(toColor32(c));
    size_t o = offset(x, y);
    pixels_[o] = b.r, pixels_[o + 1] = b.g, pixels_[o + 2] = b.b, pixels_[o + 3] = b.a;
}

Color Texture2D::getPixelBilinear(float u, float v) const {
    // Texel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
    // even blend of texels 1 and 2; u = 0 gives -0.5, so texel -1 is asked for and getPixel wraps
    // it.
    float fx = u * static_cast<float>(width_) - 0.5f, fy = v * static_cast<float>(height_) - 0.5f;
    // Floor rather than a bare cast, which would round -0.5 up to 0 and make the blend weight
    // negative.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    Color a = getPixel(x0, y0), b = getPixel(x0 + 1, y0), c = getPixel(x0, y0 + 1), d = getPixel(x0 + 1, y0 + 1);
    auto mix = [&](float pa, float pb, float pc, float pd) {
        return (pa * (1 - tx) + pb * tx) * (1 - ty) + (pc * (1 - tx) + pd * tx) * ty;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

// Throws unless the block lies inside the texture and count equals its area. An empty block with
// count 0 passes, even right at the far edge.
void Texture2D::checkBlock(int x, int y, int w, int h, size_t count) const {
    // Comparing x with width_ - w avoids the overflow x + w could run into; w is known not to be
    // negative by then. For width 64 and w = 16, x may be at most 48.
    bool outside = x < 0 || y < 0 || w < 0 || h < 0 || x > width_ - w || y > height_ - h;
    bool wrongCount = count != static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0));
    if (!outside && !wrongCount) return;
    std::ostringstream msg;
    msg << "texture '" << name() << "' (" << width_ << "x" << height_ << "): block (" << x << ", " << y << ", " << w
        << "x" << h << ")";
    if (outside)
        msg << " is outside it";
    else
        msg << " given " << count << " pixels";
    throw std::out_of_range(msg.str());
}

std::vector<Color> Texture2D::getPixels() const {
    return getPixels(0, 0, width_, height_);
}

std::vector<Color> Texture2D::getPixels(int x, int y, int w, int h) const {
    ensurePixels();
    // The count is made to match, so only the position and size can fail here. This has to precede
    // the reserve, where a negative side would turn into a huge number.
    checkBlock(x, y, w, h, static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)));
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            size_t o = offset(x + i, y + j);
            out.push_back(toColor(Color32{pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]}));
        }
    return out;
}

void Texture2D::setPixels(std::span<const Color> colors) {
    setPixels(0, 0, width_, height_, colors);
}

void Texture2D::setPixels(int x, int y, int w, int h, std::span<const Color> colors) {
    willWrite();
    // Checked before the first write, so a rejected block leaves no pixels half written.
    checkBlock(x, y, w, h, colors.size());
    size_t k = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            Color32 b = normalised(toColor32(colors[k++]));
            size_t o = offset(x + i, y + j);
            pixels_[o] = b.r, pixels_[o + 1] = b.g, pixels_[o + 2] = b.b, pixels_[o + 3] = b.a;
        }
}

std::vector<Color32> Texture2D::getPixels32() const {
    ensurePixels();
    std::vector<Color32> out(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // Relies on Color32 being four bytes in the order r, g, b, a, the same layout as the buffer.
    std::memcpy(out.data(), pixels_.data(), pixels_.size());
    return out;
}

void Texture2D::setPixels32(std::span<const Color32> colors) {
    setPixels32(0, 0, width_, height_, colors);
}

void Texture2D::setPixels32(int x, int y, int w, int h, std::span<const Color32> colors) {
    willWrite();
    checkBlock(x, y, w, h, colors.size());
    size_t k = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Converted one by one rather than copied as a block, because the format may override
            // alpha or colour.
            Color32 b = normalised(colors[k++]);
            size_t o = offset(x + i, y + j);
            pixels_[o] = b.r, pixels_[o + 1] = b.g, pixels_[o + 2] = b.b, pixels_[o + 3] = b.a;
        }
}

void Texture2D::apply(bool updateMipmaps) {
    updateMips_ = updateMipmaps;
    ++revision_;
}

// Starts over with a blank image of the same format. The old pixels are not needed, so nothing is
// reloaded; clearing the source and the released flag keeps ensurePixels from bringing the old
// file back.
void Texture2D::reinitialize(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("texture '" + name() + "': size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    width_ = width;
    height_ = height;
    source_.clear();
    released_ = false;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    ++revision_;
}

void Texture2D::rescale(int width, int height) {
    willWrite();
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture '" + name() + "': rescale to " + std::to_string(width) + "x" +
                                    std::to_string(height));
    // The resize reads the old pixels while it writes, so it needs a second buffer. Both strides
    // of 0 mean tightly packed rows.
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbir_resize_uint8(pixels_.data(), width_, height_, 0, out.data(), width, height, 0, 4);
    width_ = width;
    height_ = height;
    pixels_ = std::move(out);
    ++revision_;
}

std::vector<uint8_t> Texture2D::encodeToPng() const {
    ensurePixels();
    std::vector<uint8_t> out;
    auto stride = static_cast<size_t>(width_) * 4;
    // PNG rows go top first.
    std::vector<uint8_t> flipped(pixels_.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(height_ - 1 - y) * stride,
                    pixels_.data() + static_cast<size_t>(y) * stride, stride);
    // The writer takes a plain function pointer, so the lambda captures nothing and reaches the
    // output through ctx. It appends, so the data may arrive in several parts.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            auto* p = static_cast<uint8_t*>(data);
            v->insert(v->end(), p, p + size);
        },
        &out, width_, height_, 4, flipped.data(), static_cast<int>(stride));
    return out;
}

}  // namespace eng
