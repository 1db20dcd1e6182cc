#include "engine/ui/UiRenderBridge.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {

// Our rows run from the top, the texture's from the bottom. Always RGBA: coverage
// comes out white.
std::vector<uint8_t> FlippedRows(const Image& image) {
    const size_t w = size_t(image.width()), row = w * 4, h = size_t(image.height());
    const auto& src = image.pixels();
    std::vector<uint8_t> out(row * h);
    if (image.format() == ImageFormat::Alpha) {
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                uint8_t* d = &out[(h - 1 - y) * row + x * 4];
                d[0] = d[1] = d[2] = 255;
                d[3] = src[y * w + x];
            }
        return out;
    }
    for (size_t y = 0; y < h; ++y) std::copy_n(&src[y * row], row, &out[(h - 1 - y) * row]);
    return out;
}

}  // namespace

UiRenderBridge::Cached* UiRenderBridge::EntryFor(const Image* image) {
    if (!image) return nullptr;
    std::weak_ptr<const Image> owner = image->weak_from_this();
    Cached& c = textures_[image];
    // A new image at the address of a gone one is not the one uploaded.
    const bool same = owner.lock() == c.owner.lock();
    if (c.texture && same && c.version == image->version()) return &c;
    c.owner = owner;
    c.shared = !owner.expired();
    c.opaque.clear();
    const int w = image->width(), h = image->height();
    // Coverage goes up as one channel: a quarter of the GPU's copy.
    const TextureFormat format = image->format() == ImageFormat::Alpha ? TextureFormat::Alpha8 : TextureFormat::RGBA32;
    if (!c.texture || !same || c.texture->width() != w || c.texture->height() != h || c.texture->format() != format)
        c.texture = std::make_shared<Texture2D>(w, h, format, false);
    const auto px = FlippedRows(*image);
    c.texture->setPixels32(std::span(reinterpret_cast<const Color32*>(px.data()), px.size() / 4));
    c.texture->setFilterMode(FilterMode::Bilinear);
    c.texture->setWrapMode(TextureWrapMode::Clamp);
    c.texture->apply(false);
    if (c.shared)
        c.texture->setPixelSource([owner] {
            auto img = owner.lock();
            if (!img) throw std::runtime_error("UI image gone: its texture cannot be read again");
            const bool released = !img->pixelsResident();
            auto rows = FlippedRows(*img);
            if (released) img->releasePixels();
            return rows;
        });
    c.version = image->version();
    // Which texels are opaque, a bit each: later quads ask this, not the pixels.
    const auto& src = image->pixels();
    const size_t bpp = size_t(image->bytesPerPixel());
    c.solid.assign(size_t(w) * size_t(h), false);
    for (size_t i = 0; i < c.solid.size(); ++i) c.solid[i] = src[i * bpp + bpp - 1] == 255;
    // A picture from a file has its copies now (the texture's, the mask): its own goes.
    if (c.shared) image->releasePixels();
    return &c;
}

bool UiRenderBridge::Opaque(const Image& image, Cached& c, float u0, float u1, float v0, float v1) {
    const int w = image.width(), h = image.height();
    if (c.solid.size() != size_t(w) * size_t(h)) return false;
    if (w <= 0 || h <= 0) return false;
    // Bilinear taps reach half a texel round the centres; the edges clamp.
    auto span = [](float a, float b, int n) {
        float lo = std::min(a, b) * float(n) - 0.5f, hi = std::max(a, b) * float(n) - 0.5f;
        return std::array<int, 2>{std::clamp(int(std::floor(lo)), 0, n - 1), std::clamp(int(std::ceil(hi)), 0, n - 1)};
    };
    auto [x0, x1] = span(u0, u1, w);
    auto [y0, y1] = span(v0, v1, h);
    auto [it, fresh] = c.opaque.try_emplace({x0, y0, x1, y1}, true);
    if (!fresh) return it->second;
    for (int y = y0; y <= y1 && it->second; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!c.solid[size_t(y) * size_t(w) + size_t(x)]) {
                it->second = false;
                break;
            }
    return it->second;
}

void UiRenderBridge::DrawUi(const DrawList& list, int, int) {
    RenderModule* rm = RenderModule::current();
    if (!rm) return;
    SpriteBatch& batch = rm->sprites();
    // Every few seconds: textures of images that are gone go too.
    if (++frames_ % 300 == 0)
        std::erase_if(textures_, [](const auto& e) { return e.second.shared && e.second.owner.expired(); });
    for (const DrawCommand& cmd : list.commands) {
        // Looked up at the first quad that shows: a page faded out uploads nothing.
        Cached* entry = nullptr;
        std::shared_ptr<const Texture2D> tex;
        bool uploaded = false;
        for (uint32_t q = cmd.firstVertex; q + 3 < cmd.firstVertex + cmd.vertexCount; q += 4) {
            const DrawVertex* v = &list.vertices[q];
            float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
            float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
            float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
            float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
            if (x1 <= x0 || y1 <= y0) continue;
            Color c{(v[0].color.r + v[1].color.r + v[2].color.r + v[3].color.r) * 0.25f,
                    (v[0].color.g + v[1].color.g + v[2].color.g + v[3].color.g) * 0.25f,
                    (v[0].color.b + v[1].color.b + v[2].color.b + v[3].color.b) * 0.25f,
                    (v[0].color.a + v[1].color.a + v[2].color.a + v[3].color.a) * 0.25f};
            if (c.a <= 0) continue;  // blends to nothing
            if (!uploaded) {
                entry = EntryFor(cmd.image);
                if (entry) tex = entry->texture;
                uploaded = true;
            }
            // Texture corners: vertex 1 is the top-left, vertex 3 the bottom-right (v from the top).
            float u0 = v[1].uv.x, u1 = v[3].uv.x, vt = v[1].uv.y, vb = v[3].uv.y;
            // Text has soft edges; the rest asks once per texel rectangle (before clipping: a wider one).
            const bool opaque = c.a >= 1 && cmd.textRun < 0 && (!entry || Opaque(*cmd.image, *entry, u0, u1, vt, vb));
            if (cmd.clip.enabled) {
                float cx0 = std::max(x0, cmd.clip.x0), cx1 = std::min(x1, cmd.clip.x1);
                float cy0 = std::max(y0, cmd.clip.y0), cy1 = std::min(y1, cmd.clip.y1);
                if (cx1 <= cx0 || cy1 <= cy0) continue;
                auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
                float nu0 = lerp(u0, u1, (cx0 - x0) / (x1 - x0)), nu1 = lerp(u0, u1, (cx1 - x0) / (x1 - x0));
                float nvb = lerp(vb, vt, (cy0 - y0) / (y1 - y0)), nvt = lerp(vb, vt, (cy1 - y0) / (y1 - y0));
                x0 = cx0, x1 = cx1, y0 = cy0, y1 = cy1, u0 = nu0, u1 = nu1, vb = nvb, vt = nvt;
            }
            // The batch's v runs from the bottom of the texture.
            batch.Draw(tex, Rect{x0, y0, x1 - x0, y1 - y0}, Rect{u0, 1 - vb, u1 - u0, vb - vt}, c, opaque);
        }
    }
}

bool UiRenderBridge::Prepares() const {
    RenderModule* rm = RenderModule::current();
    return rm && rm->backend().drawsPixels();
}

void UiRenderBridge::Prepare(const Image& image) {
    RenderModule* rm = RenderModule::current();
    if (!rm) return;
    if (Cached* entry = EntryFor(&image)) rm->sprites().Preload(entry->texture);
}

void UiRenderBridge::InstallIfRendering() {
    auto* ui = UiSystem::Get();
    if (!ui || ui->drawSink() || !RenderModule::current()) return;
    ui->setOwnedDrawSink(std::make_unique<UiRenderBridge>());
}

}  // namespace eng::ui
