#pragma once
// A rectangle that draws: size in virtual pixels around a pivot, a depth that
// orders it inside its panel, and a colour. Sprites, labels and textures derive
// from it; a plain UIWidget draws nothing and serves as a container or a hit area.
#include <string>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/UIRect.h"

namespace eng::ui {

class UIPanel;
class Image;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// (0, 0) at the bottom-left corner, (1, 1) at the top-right.
Vector2 PivotOffset(Pivot p);

// Geometry a widget fills in its own local space; the toolkit maps it to the screen.
struct WidgetGeometry {
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };
    const Image* image = nullptr;
    std::vector<Vertex> vertices;  // four per quad, bottom-left first, clockwise
    bool isText = false;
    TextRun run;

    void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color bottom, Color top);
};

struct FillContext {
    float pixelsPerUnit = 1;  // screen pixels per unit of the widget's local space
};

class UIWidget : public UIRect {
    ENG_OBJECT(UIWidget, UIRect)

    Pivot pivot = Pivot::Center;
    int width = 100;   // virtual pixels
    int height = 100;
    int depth = 0;     // higher draws later, over lower
    Color color;

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }
    UIRect* parentRect() const override;
    std::array<Vector3, 4> localCorners() const override;
    Vector2 localSize() const { return {float(width), float(height)}; }
    void SetDimensions(int w, int h);
    virtual int minWidth() const { return 2; }
    virtual int minHeight() const { return 2; }

    // The panel that draws it: on this object or the nearest above; may be null.
    UIPanel* panel() const;
    // Colour with the final alpha, as drawn.
    Color finalColor() const;

    // Appends what it draws, in local space.
    virtual void OnFill(const FillContext& ctx, WidgetGeometry& out) {}
    // Size to the natural size of its content (a sprite's pixels, a label's text).
    virtual void MakePixelPerfect() {}
};

}  // namespace eng::ui
