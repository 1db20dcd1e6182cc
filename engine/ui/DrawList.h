#pragma once
// What the toolkit hands a renderer each frame: quads in screen pixels (origin at
// the bottom-left corner, y up), in drawing order, grouped in commands that share
// one image and one clip rectangle. Each quad is four vertices: bottom-left,
// top-left, top-right, bottom-right (triangles 0-1-2 and 2-3-0). Texture
// coordinates run 0..1 from the image's top-left pixel. A text command also names
// its run: the label's text, font and size on screen, for a renderer that prefers
// to shape text itself; its quads use the font's baked glyph image.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng::ui {

class Image;
class UIFont;

struct ClipRect {
    bool enabled = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels
    bool Contains(float x, float y) const { return !enabled || (x >= x0 && x <= x1 && y >= y0 && y <= y1); }
    ClipRect Intersect(const ClipRect& o) const;
    bool operator==(const ClipRect&) const = default;
};

struct DrawVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;
    Color color;
};

struct TextRun {
    std::shared_ptr<const UIFont> font;
    std::string text;
    float pixelSize = 0;  // on screen
    Color color;
};

struct DrawCommand {
    const Image* image = nullptr;  // null: untextured (plain colour)
    ClipRect clip;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    int textRun = -1;        // index into DrawList::textRuns, or -1
    std::string widgetName;  // the object that drew it, for tests and debugging
};

class DrawList {
public:
    std::vector<DrawVertex> vertices;
    std::vector<DrawCommand> commands;
    std::vector<TextRun> textRuns;

    void Clear();
    // Appends one quad, joining the last command when it shares image, clip and is not text.
    void AddQuad(const Image* image, const ClipRect& clip, const DrawVertex (&quad)[4], const std::string& widget);
    // Starts a command of its own for a label's glyphs.
    void BeginText(const Image* glyphs, const ClipRect& clip, TextRun run, const std::string& widget);
    void AddGlyph(const DrawVertex (&quad)[4]);

    size_t quadCount() const { return vertices.size() / 4; }
};

// Where a renderer plugs in: called once a frame with the frame's list.
class DrawSink {
public:
    virtual ~DrawSink() = default;
    virtual void DrawUi(const DrawList& list, int screenWidth, int screenHeight) = 0;
    // Whether readying hidden pages ahead pays (a renderer that draws pixels).
    virtual bool Prepares() const { return false; }
    // An image a hidden page will draw: made ready now, so that showing the page costs no upload.
    virtual void Prepare(const Image& image) {}
};

}  // namespace eng::ui
