/*
 * Loads TrueType data, converts its metrics to pixels and rasterises Latin-1 into one alpha sheet
 * per pixel size. FromFile fills Impl; the metric methods then read the font tables directly,
 * while Glyph and BakedImage go through GetBake, which makes a sheet on first request and keeps
 * it. Both routes scale by em height, so baked bitmaps match the measured advances. The cache
 * grows inside const methods without a lock, so concurrent calls on one font need locking outside.
 */
#include "engine/ui/UIFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/render/FontFile.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng::ui {

ENG_REGISTER(eng::ui::UIFont) {}

namespace {
constexpr uint32_t kFirstBaked = 32;
constexpr uint32_t kBakedCount = 256 - 32;

struct FontLoader {
    FontLoader() {
        Resources::RegisterLoader(UIFont::StaticType(), {".ttf"}, [](const std::filesystem::path& file) {
            return std::static_pointer_cast<Asset>(UIFont::FromFile(file));
        });
    }
};
// Constructed during static initialization, which registers the .ttf loader without any explicit
// call.
const FontLoader g_fontLoader;
}  // namespace

// info holds pointers into data, so the bytes must stay unchanged and in place once FromFile has
// called stbtt_InitFont.
struct UIFont::Impl {
    FontFile::Bytes data;
    stbtt_fontinfo info{};
    mutable std::map<int, std::unique_ptr<Bake>> bakes;
};

struct UIFont::Bake {
    std::shared_ptr<Image> image;
    std::vector<stbtt_packedchar> chars;
};

UIFont::UIFont() : impl_(std::make_unique<Impl>()) {}
UIFont::~UIFont() = default;

std::shared_ptr<UIFont> UIFont::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError("cannot read " + file.string());
    auto font = std::make_shared<UIFont>();
    font->impl_->data = FontFile::Prepare(std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}}, file.string());
    auto& d = font->impl_->data;
    int offset = stbtt_GetFontOffsetForIndex(d.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, d.data(), offset))
        throw DataError(file.string() + ": not a TrueType font");
    return font;
}

std::shared_ptr<UIFont> UIFont::Default() {
    // The weak cache lets the default font go with its last user and loads it again later. A
    // failed search is not remembered, so each call repeats it and logs again.
    static std::weak_ptr<UIFont> cached;
    if (auto f = cached.lock()) return f;
    std::shared_ptr<UIFont> f = Resources::Load<UIFont>("Fonts/DejaVuSans");
    if (!f) {
        const std::filesystem::path debian = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (std::filesystem::exists(debian)) f = FromFile(debian);
    }
    if (!f) Log::error("ui", "no font: neither Resources/Fonts/DejaVuSans.ttf nor Debian's DejaVu Sans is there");
    cached = f;
    return f;
}

float UIFont::Advance(uint32_t cp, float size) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
    // Font units times pixels per unit: 1024 units in a 2048-unit em at size 16 give 8 pixels.
    return adv * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float UIFont::Kerning(uint32_t a, uint32_t b, float size) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
           stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float UIFont::Ascent(float size) const {
    int a, d, g;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    return a * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float UIFont::Descent(float size) const {
    int a, d, g;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    // stb_truetype gives the descent as a negative number, hence the sign flip here and the
    // subtraction in LineHeight.
    return -d * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float UIFont::LineHeight(float size) const {
    int a, d, g;
    stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
    return (a - d + g) * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float UIFont::MeasureWidth(std::string_view text, float size) const {
    float w = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        // 0 marks the start of the text, where there is no pair to kern.
        if (prev) w += Kerning(prev, cp, size);
        w += Advance(cp, size);
        prev = cp;
    }
    return w;
}

// Sizes outside 2..256 share the bake at the nearer end. A bake is kept even when some glyphs did
// not fit, so the warning comes once per size, and Glyph returns the missing ones as empty.
const UIFont::Bake& UIFont::GetBake(int px) const {
    px = std::clamp(px, 2, 256);
    auto& slot = impl_->bakes[px];
    if (slot) return *slot;
    slot = std::make_unique<Bake>();
    slot->chars.resize(kBakedCount);
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the packer take the size as the em height, as the metric methods do;
    // a plain number would mean ascent to descent.
    range.font_size = STBTT_POINT_SIZE(float(px));
    range.first_unicode_codepoint_in_range = int(kFirstBaked);
    range.num_chars = int(kBakedCount);
    range.chardata_for_range = slot->chars.data();
    range.h_oversample = range.v_oversample = 1;
    std::vector<stbrp_rect> rects(kBakedCount);
    // The smallest power-of-two sheet, as wide as high or twice as wide, that holds
    // Latin-1 at this size: coverage only, kept by the bake and by the GPU.
    int width = 64, height = 64;
    std::vector<unsigned char> alpha;
    bool ok = false;
    for (;;) {
        alpha.assign(size_t(width) * height, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, alpha.data(), width, height, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pc, 1, 1);
        const int n = stbtt_PackFontRangesGatherRects(&pc, &impl_->info, &range, 1, rects.data());
        stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
        ok = std::all_of(rects.begin(), rects.begin() + n, [](const stbrp_rect& r) { return r.was_packed != 0; });
        if (ok || height >= 4096) {
            // The render call stands first in the && so that it runs even when packing failed at
            // the size cap, and draws what did fit.
            ok = stbtt_PackFontRangesRenderIntoRects(&pc, &impl_->info, &range, 1, rects.data()) && ok;
            stbtt_PackEnd(&pc);
            break;
        }
        stbtt_PackEnd(&pc);
        // The sheet grows 64x64, 128x64, 128x128, 256x128 and so on up to 4096x4096, and each try
        // packs from scratch.
        if (height < width)
            height *= 2;
        else
            width *= 2;
    }
    if (!ok) Log::warn("ui", "font " + name() + ": not every glyph fitted its bake at " + std::to_string(px) + " px");
    slot->image = std::make_shared<Image>(width, height, ImageFormat::Alpha);
    slot->image->mutablePixels() = std::move(alpha);
    return *slot;
}

const Image* UIFont::BakedImage(int pixelSize) const {
    return GetBake(pixelSize).image.get();
}

size_t UIFont::bakedSizes() const {
    return impl_->bakes.size();
}

UIFont::BakedGlyph UIFont::Glyph(uint32_t cp, int pixelSize) const {
    BakedGlyph g;
    if (cp < kFirstBaked || cp >= kFirstBaked + kBakedCount) return g;
    const Bake& b = GetBake(pixelSize);
    const stbtt_packedchar& c = b.chars[cp - kFirstBaked];
    // Blank characters such as the space, and glyphs that found no room, have a zero rectangle and
    // stay empty.
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return g;
    const float w = float(b.image->width()), h = float(b.image->height());
    g.x0 = c.xoff, g.y0 = c.yoff, g.x1 = c.xoff2, g.y1 = c.yoff2;
    g.u0 = c.x0 / w, g.v0 = c.y0 / h, g.u1 = c.x1 / w, g.v1 = c.y1 / h;
    g.empty = false;
    return g;
}

// Needs i < s.size() and moves i on by at least one, so callers' loops end. For the bytes C3 A9
// extra is 1: C3 & 1F gives 3, then 3 << 6 | 29 gives E9 (all hex but the shift). When a sequence
// is cut short or broken only its lead byte is skipped, and the next byte is read afresh.
uint32_t UIFont::NextCodepoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace eng::ui
