/*
 * Builds a frame's drawing data: quads go to one shared vertex array, and each command marks a
 * contiguous range of it. Only the last command can therefore grow, and drawing order is the order
 * of the calls.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

namespace eng::ui {

ClipRect ClipRect::Intersect(const ClipRect& o) const {
    // A disabled rectangle means no limit, so the other one decides alone.
    if (!enabled) return o;
    if (!o.enabled) return *this;
    ClipRect r;
    r.enabled = true;
    r.x0 = std::max(x0, o.x0);
    r.y0 = std::max(y0, o.y0);
    // The outer maximum stops the rectangle turning inside out: 0..10 and 20..30 give 20..20, not
    // 20..10.
    r.x1 = std::max(r.x0, std::min(x1, o.x1));
    r.y1 = std::max(r.y0, std::min(y1, o.y1));
    return r;
}

void DrawList::Clear() {
    vertices.clear();
    commands.clear();
    textRuns.clear();
}

void DrawList::AddQuad(const Image* image, const ClipRect& clip, const DrawVertex (&quad)[4], const std::string& widget) {
    if (commands.empty() || commands.back().image != image || !(commands.back().clip == clip) ||
        commands.back().textRun >= 0 || commands.back().widgetName != widget) {
        DrawCommand c;
        c.image = image;
        c.clip = clip;
        c.firstVertex = static_cast<uint32_t>(vertices.size());
        c.widgetName = widget;
        commands.push_back(std::move(c));
    }
    vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
    commands.back().vertexCount += 4;
}

void DrawList::BeginText(const Image* glyphs, const ClipRect& clip, TextRun run, const std::string& widget) {
    DrawCommand c;
    c.image = glyphs;
    c.clip = clip;
    c.firstVertex = static_cast<uint32_t>(vertices.size());
    c.textRun = static_cast<int>(textRuns.size());
    c.widgetName = widget;
    textRuns.push_back(std::move(run));
    commands.push_back(std::move(c));
}

void DrawList::AddGlyph(const DrawVertex (&quad)[4]) {
    vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
    // Extends whichever command is last, so BeginText must come first, with no AddQuad between it
    // and the label's glyphs.
    commands.back().vertexCount += 4;
}

}  // namespace eng::ui
