/*
 * Breaks the label's text into lines, fits them to the widget by overflow mode and turns them into
 * glyph quads. ProcessText does the layout, calling Wrap at one or more sizes, and caches lines_,
 * finalSize_ and printed_ under key_; the getters and OnFill call it first, so they read current
 * results. Layout is in virtual pixels at a whole font size, and OnFill alone deals with the
 * screen scale.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER(eng::ui::UILabel) {
    ENG_FIELD(font);
    ENG_FIELD(text);
    ENG_FIELD(fontSize);
    ENG_FIELD(overflow);
    ENG_FIELD(alignment);
    ENG_FIELD(applyGradient);
    ENG_FIELD(gradientTop);
    ENG_FIELD(gradientBottom);
    ENG_FIELD(spacingX);
    ENG_FIELD(spacingY);
    ENG_FIELD(maxLineCount);
}

const UIFont* UILabel::activeFont() const {
    if (font) return font.get();
    // The static reference keeps the default font alive for the rest of the program; while none is
    // found, each call tries again.
    static std::shared_ptr<UIFont> def;
    if (!def) def = UIFont::Default();
    return def.get();
}

// A new field that affects wrapping or size must join this key, or ProcessText will go on
// returning the old lines. Alignment and gradient stay out, since OnFill reads them afresh.
UILabel::Key UILabel::currentKey() const {
    return {text, fontSize, width, height, spacingX, spacingY, maxLineCount, overflow, activeFont()};
}

float UILabel::LineWidth(const std::string& line, float size) const {
    const UIFont* f = activeFont();
    if (!f || line.empty()) return 0;
    size_t n = 0;
    for (size_t i = 0; i < line.size();) {
        UIFont::NextCodepoint(line, i);
        ++n;
    }
    // Spacing goes between characters, counted as code points: five characters at spacingX 2 add
    // 8.
    return f->MeasureWidth(line, size) + float(spacingX) * float(n > 0 ? n - 1 : 0);
}

// Breaks the text into lines no wider than maxWidth; false when they do not fit
// (too wide a single character, or taller than maxHeight).
bool UILabel::Wrap(float size, float maxWidth, float maxHeight, std::vector<std::string>& out) const {
    out.clear();
    const UIFont* f = activeFont();
    if (!f) return true;
    bool fits = true;
    size_t start = 0;
    // The <= gives empty text, and text ending in a newline, an empty last line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Greedy by words; a word wider than the line is broken by characters.
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            std::string candidate = line.empty() ? word : line + " " + word;
            if (LineWidth(candidate, size) <= maxWidth + 0.01f) {
                line = candidate;
            } else {
                if (!line.empty()) out.push_back(line);
                line.clear();
                // The word alone, cut where it must be.
                size_t k = 0;
                std::string piece;
                while (k < word.size()) {
                    size_t next = k;
                    UIFont::NextCodepoint(word, next);
                    std::string more = piece + word.substr(k, next - k);
                    if (!piece.empty() && LineWidth(more, size) > maxWidth + 0.01f) {
                        out.push_back(piece);
                        piece.clear();
                        // k has not moved, so the same character is tried again on a fresh line.
                        continue;
                    }
                    // A character wider than the line is placed anyway, or the loop would never
                    // advance; fits tells the caller about it.
                    if (piece.empty() && LineWidth(more, size) > maxWidth + 0.01f) fits = false;
                    piece = more;
                    k = next;
                }
                // The last piece stays open, so the next word can still join it on this line.
                line = piece;
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        out.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    if (maxLineCount > 0 && int(out.size()) > maxLineCount) {
        out.resize(maxLineCount);
        fits = false;
    }
    const float lh = f->LineHeight(size);
    const float h = out.size() * lh + (out.size() > 0 ? (out.size() - 1) * float(spacingY) : 0);
    if (h > maxHeight + 0.01f) fits = false;
    return fits;
}

void UILabel::ProcessText() {
    if (laidOut_ && key_ == currentKey()) return;
    const UIFont* f = activeFont();
    const float inf = 1e30f;
    const float maxW = overflow == Overflow::ResizeFreely ? inf : float(width);
    const float maxH = (overflow == Overflow::ResizeFreely || overflow == Overflow::ResizeHeight) ? inf : float(height);
    int size = std::max(fontSize, 1);
    bool fits = Wrap(float(size), maxW, maxH, lines_);
    if (overflow == Overflow::ShrinkContent) {
        // Each step wraps anew because smaller glyphs change the breaks. At size 1 the result is
        // accepted even if it does not fit.
        while (!fits && size > 1) {
            --size;
            fits = Wrap(float(size), maxW, maxH, lines_);
        }
    } else if (overflow == Overflow::ClampContent && f) {
        // Only the lines that fit the height.
        const float lh = f->LineHeight(float(size));
        // With height 50, line height 20 and spacingY 4, two lines take 44 and three take 68, so
        // two are kept.
        size_t keep = 0;
        while (keep < lines_.size() && (keep + 1) * lh + keep * float(spacingY) <= float(height) + 0.01f) ++keep;
        lines_.resize(keep);
    }
    finalSize_ = size;
    float w = 0;
    for (auto& l : lines_) w = std::max(w, LineWidth(l, float(size)));
    const float lh = f ? f->LineHeight(float(size)) : 0;
    const float h = lines_.size() * lh + (lines_.empty() ? 0 : (lines_.size() - 1) * float(spacingY));
    printed_ = {w, h};
    if (overflow == Overflow::ResizeFreely) SetDimensions(int(std::ceil(w)), int(std::ceil(h)));
    else if (overflow == Overflow::ResizeHeight) SetDimensions(width, int(std::ceil(h)));
    // Taken after SetDimensions, because width and height are part of the key; an earlier key
    // could differ at the next call and force another layout.
    key_ = currentKey();
    laidOut_ = true;
}

const std::vector<std::string>& UILabel::lines() {
    ProcessText();
    return lines_;
}

std::string UILabel::processedText() {
    ProcessText();
    std::string s;
    for (size_t i = 0; i < lines_.size(); ++i) s += (i ? "\n" : "") + lines_[i];
    return s;
}

Vector2 UILabel::printedSize() {
    ProcessText();
    return printed_;
}

int UILabel::finalFontSize() {
    ProcessText();
    return finalSize_;
}

// Sizes the widget to its text without wrapping, by laying out once as ResizeFreely. Clearing
// laidOut_ afterwards makes the next call lay out under the saved mode in the new dimensions.
void UILabel::MakePixelPerfect() {
    Overflow saved = overflow;
    overflow = Overflow::ResizeFreely;
    laidOut_ = false;
    ProcessText();
    overflow = saved;
    laidOut_ = false;
}

void UILabel::OnFill(const FillContext& ctx, WidgetGeometry& out) {
    ProcessText();
    const UIFont* f = activeFont();
    if (!f || lines_.empty()) return;
    const float size = float(finalSize_);
    const float ppu = std::max(ctx.pixelsPerUnit, 1e-4f);
    // At size 20 and 1.5 screen pixels per unit the bake is 30 px, and dividing its offsets by ppu
    // brings them back to layout units. The floor on ppu keeps that division finite.
    const int bakePx = std::clamp(int(std::lround(size * ppu)), 2, 256);
    out.image = f->BakedImage(bakePx);
    out.isText = true;
    out.run.font = std::shared_ptr<const UIFont>(font ? font : UIFont::Default());
    out.run.text = processedText();
    out.run.pixelSize = size * ppu;
    out.run.color = finalColor();

    // Read after ProcessText, which may have resized the widget to its text.
    auto c = localCorners();
    const float left = c[0].x, right = c[2].x, top = c[1].y, bottom = c[0].y;
    const Vector2 po = PivotOffset(pivot);
    const float free = (top - bottom) - printed_.y;
    // With 60 units free, the text starts at the top edge for a top pivot, 30 below it for a
    // centred one and 60 below it for a bottom one.
    float y = top - (po.y >= 0.99f ? 0 : po.y <= 0.01f ? free : free * 0.5f);
    Alignment align = alignment;
    if (align == Alignment::Automatic) align = po.x <= 0.01f ? Alignment::Left : po.x >= 0.99f ? Alignment::Right : Alignment::Center;

    const Color base = finalColor();
    auto mul = [](Color a, const Color& b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; };
    const Color topCol = applyGradient ? mul(base, gradientTop) : base;
    const Color botCol = applyGradient ? mul(base, gradientBottom) : base;
    const float lh = f->LineHeight(size), ascent = f->Ascent(size);
    for (const std::string& line : lines_) {
        const float lw = LineWidth(line, size);
        float x = align == Alignment::Left ? left : align == Alignment::Right ? right - lw : (left + right - lw) * 0.5f;
        const float baseline = y - ascent;
        uint32_t prev = 0;
        for (size_t i = 0; i < line.size();) {
            uint32_t cp = UIFont::NextCodepoint(line, i);
            if (prev) x += f->Kerning(prev, cp, size);
            UIFont::BakedGlyph g = f->Glyph(cp, bakePx);
            if (!g.empty) {
                // Baked offsets are screen pixels, y down; the layout is virtual pixels, y up.
                Vector2 p0{x + g.x0 / ppu, baseline - g.y1 / ppu}, p1{x + g.x1 / ppu, baseline - g.y0 / ppu};
                // Both colours go to each quad, so the gradient runs over every glyph rather than
                // once over the whole label.
                out.AddQuad(p0, p1, {g.u0, g.v0}, {g.u1, g.v1}, botCol, topCol);
            }
            // Empty glyphs advance too, so spaces and undrawn characters take the same width here
            // as in LineWidth.
            x += f->Advance(cp, size) + float(spacingX);
            prev = cp;
        }
        y -= lh + float(spacingY);
    }
}

}  // namespace eng::ui
