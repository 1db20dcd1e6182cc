#include "engine/ui/UiRenderBridge.h"

#include <algorithm>

#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

std::shared_ptr<const Texture2D> UiRenderBridge::TextureFor(const Image* image) {
    if (!image) return nullptr;
    Cached& c = textures_[image];
    if (c.texture && c.version == image->version()) return c.texture;
    const int w = image->width(), h = image->height();
    if (!c.texture || c.texture->width() != w || c.texture->height() != h) c.texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
    // Our rows run from the top, the texture's from the bottom.
    std::vector<Color32> px(size_t(w) * h);
    const auto& src = image->pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = &src[(size_t(y) * w + x) * 4];
            px[size_t(h - 1 - y) * w + x] = {s[0], s[1], s[2], s[3]};
        }
    c.texture->setPixels32(px);
    c.texture->setFilterMode(FilterMode::Bilinear);
    c.texture->setWrapMode(TextureWrapMode::Clamp);
    c.texture->apply(false);
    c.version = image->version();
    return c.texture;
}

void UiRenderBridge::DrawUi(const DrawList& list, int, int) {
    RenderModule* rm = RenderModule::current();
    if (!rm) return;
    SpriteBatch& batch = rm->sprites();
    for (const DrawCommand& cmd : list.commands) {
        auto tex = TextureFor(cmd.image);
        for (uint32_t q = cmd.firstVertex; q + 3 < cmd.firstVertex + cmd.vertexCount; q += 4) {
            const DrawVertex* v = &list.vertices[q];
            float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
            float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
            float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
            float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
            if (x1 <= x0 || y1 <= y0) continue;
            // Texture corners: vertex 1 is the top-left, vertex 3 the bottom-right (v from the top).
            float u0 = v[1].uv.x, u1 = v[3].uv.x, vt = v[1].uv.y, vb = v[3].uv.y;
            if (cmd.clip.enabled) {
                float cx0 = std::max(x0, cmd.clip.x0), cx1 = std::min(x1, cmd.clip.x1);
                float cy0 = std::max(y0, cmd.clip.y0), cy1 = std::min(y1, cmd.clip.y1);
                if (cx1 <= cx0 || cy1 <= cy0) continue;
                auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
                float nu0 = lerp(u0, u1, (cx0 - x0) / (x1 - x0)), nu1 = lerp(u0, u1, (cx1 - x0) / (x1 - x0));
                float nvb = lerp(vb, vt, (cy0 - y0) / (y1 - y0)), nvt = lerp(vb, vt, (cy1 - y0) / (y1 - y0));
                x0 = cx0, x1 = cx1, y0 = cy0, y1 = cy1, u0 = nu0, u1 = nu1, vb = nvb, vt = nvt;
            }
            Color c{(v[0].color.r + v[1].color.r + v[2].color.r + v[3].color.r) * 0.25f,
                    (v[0].color.g + v[1].color.g + v[2].color.g + v[3].color.g) * 0.25f,
                    (v[0].color.b + v[1].color.b + v[2].color.b + v[3].color.b) * 0.25f,
                    (v[0].color.a + v[1].color.a + v[2].color.a + v[3].color.a) * 0.25f};
            // The batch's v runs from the bottom of the texture.
            batch.Draw(tex, Rect{x0, y0, x1 - x0, y1 - y0}, Rect{u0, 1 - vb, u1 - u0, vb - vt}, c);
        }
    }
}

void UiRenderBridge::InstallIfRendering() {
    auto* ui = UiSystem::Get();
    if (!ui || ui->drawSink() || !RenderModule::current()) return;
    ui->setOwnedDrawSink(std::make_unique<UiRenderBridge>());
}

}  // namespace eng::ui
