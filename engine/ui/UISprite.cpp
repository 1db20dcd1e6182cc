/*
 * Turns a widget's rectangle into textured quads: one for simple and filled sprites, up to nine
 * for sliced ones. OnFill looks the sprite up by name on each call, so a new name or atlas takes
 * effect at the next fill. Positions are in local space, where y runs up, while atlas rows run
 * down, so vertical texture arithmetic is mirrored against the positions.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UISprite) {
    ENG_FIELD(atlas);
    ENG_PROPERTY(spriteName, spriteName, setSpriteName);
    ENG_FIELD(spriteType);
    ENG_FIELD(fillDirection);
    ENG_FIELD(fillAmount);
    ENG_FIELD(invert);
}

// Looks the name up afresh each time. A missing name is logged once, not at every fill, but only
// the last missing name is remembered, so switching between two missing names logs again.
const SpriteData* UISprite::GetAtlasSprite() const {
    if (!atlas) return nullptr;
    const SpriteData* s = atlas->GetSprite(spriteName_);
    if (!s && warned_ != spriteName_) {
        warned_ = spriteName_;
        Log::warn("ui", "sprite \"" + spriteName_ + "\" is not in atlas " + atlas->path() + " (object " +
                            (gameObject() ? gameObject()->name() : std::string("?")) + ")");
    }
    return s;
}

void UISprite::MakePixelPerfect() {
    if (const SpriteData* s = GetAtlasSprite()) SetDimensions(s->width, s->height);
}

void UISprite::OnFill(const FillContext&, WidgetGeometry& out) {
    auto c = localCorners();
    Vector2 p0{c[0].x, c[0].y}, p1{c[2].x, c[2].y};
    const Color col = finalColor();
    const SpriteData* s = nullptr;
    float iw = 1, ih = 1;
    if (atlas) {
        s = GetAtlasSprite();
        // With an atlas set, an unknown sprite draws nothing; the plain rectangle is only for a
        // widget without an atlas.
        if (!s) return;
        out.image = atlas->image();
        // At least 1, so an atlas image of zero size can't cause a division by zero in uv.
        iw = float(std::max(atlas->imageWidth(), 1));
        ih = float(std::max(atlas->imageHeight(), 1));
    }
    // Texture coordinates of pixel positions in the atlas (from its top-left).
    auto uv = [&](float px, float py) { return Vector2{px / iw, py / ih}; };
    Vector2 uv0 = s ? uv(float(s->x), float(s->y)) : Vector2{0, 0};
    Vector2 uv1 = s ? uv(float(s->x + s->width), float(s->y + s->height)) : Vector2{1, 1};

    if (spriteType == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        if (fillDirection == FillDirection::Horizontal) {
            // Position and texture shrink by the same share, so the picture is cut off, not
            // squeezed: at 0.25 a 200-wide widget shows 50 units, holding the first quarter of the
            // sprite.
            float w = (p1.x - p0.x) * f, du = (uv1.x - uv0.x) * f;
            if (!invert) p1.x = p0.x + w, uv1.x = uv0.x + du;
            else p0.x = p1.x - w, uv0.x = uv1.x - du;
        } else {
            float h = (p1.y - p0.y) * f, dv = (uv1.y - uv0.y) * f;
            // Texture v runs down while local y runs up.
            if (!invert) p1.y = p0.y + h, uv0.y = uv1.y - dv;
            else p0.y = p1.y - h, uv1.y = uv0.y + dv;
        }
        out.AddQuad(p0, p1, uv0, uv1, col, col);
        return;
    }
    if (spriteType == Type::Simple || !s || !s->hasBorder()) {
        out.AddQuad(p0, p1, uv0, uv1, col, col);
        return;
    }
    // Sliced: borders keep their size in virtual pixels, shrunk evenly when the widget is smaller.
    float bl = float(s->borderLeft), br = float(s->borderRight), bb = float(s->borderBottom), bt = float(s->borderTop);
    const float w = p1.x - p0.x, h = p1.y - p0.y;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column vanishes. Only positions shrink; the texture columns below still take the full border
    // pixels.
    if (bl + br > w && bl + br > 0) {
        float k = w / (bl + br);
        bl *= k, br *= k;
    }
    if (bb + bt > h && bb + bt > 0) {
        float k = h / (bb + bt);
        bb *= k, bt *= k;
    }
    const float xs[4] = {p0.x, p0.x + bl, p1.x - br, p1.x};
    const float ys[4] = {p0.y, p0.y + bb, p1.y - bt, p1.y};
    const float us[4] = {float(s->x), float(s->x + s->borderLeft), float(s->x + s->width - s->borderRight),
                         float(s->x + s->width)};
    // Pixel rows from the top: the bottom border is the last rows of the sprite.
    const float vs[4] = {float(s->y + s->height), float(s->y + s->height - s->borderBottom), float(s->y + s->borderTop),
                         float(s->y)};
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            // Skips empty cells, such as a missing border or a middle squeezed to nothing.
            if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
            out.AddQuad({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, uv(us[xi], vs[yi + 1]), uv(us[xi + 1], vs[yi]), col, col);
        }
    }
}

}  // namespace eng::ui
