/*
 * Works out a widget's rectangle, drawn colour and panel from its own fields and its place in the
 * object tree. The pivot gives the share of the size that lies left of and below the local origin,
 * and localCorners builds the rectangle from that. AddQuad and localCorners use the same corner
 * order: bottom-left, top-left, top-right, bottom-right.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/UIPanel.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIWidget) {
    ENG_FIELD(pivot);
    ENG_FIELD(width);
    ENG_FIELD(height);
    ENG_FIELD(depth);
    ENG_FIELD(color);
}

Vector2 PivotOffset(Pivot p) {
    switch (p) {
        case Pivot::TopLeft: return {0, 1};
        case Pivot::Top: return {0.5f, 1};
        case Pivot::TopRight: return {1, 1};
        case Pivot::Left: return {0, 0.5f};
        case Pivot::Center: return {0.5f, 0.5f};
        case Pivot::Right: return {1, 0.5f};
        case Pivot::BottomLeft: return {0, 0};
        case Pivot::Bottom: return {0.5f, 0};
        case Pivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

// p0 is the bottom-left corner and p1 the top-right, but v grows downwards, so the bottom vertices
// take uv1.y.
void WidgetGeometry::AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color bottom, Color top) {
    // uv0 is the texture's top-left corner of the quad, uv1 its bottom-right.
    vertices.push_back({{p0.x, p0.y, 0}, {uv0.x, uv1.y}, bottom});
    vertices.push_back({{p0.x, p1.y, 0}, {uv0.x, uv0.y}, top});
    vertices.push_back({{p1.x, p1.y, 0}, {uv1.x, uv0.y}, top});
    vertices.push_back({{p1.x, p0.y, 0}, {uv1.x, uv1.y}, bottom});
}

UIRect* UIWidget::parentRect() const {
    if (!gameObject()) return nullptr;
    // A panel on the widget's own object comes before whatever the base class would find.
    if (auto* p = gameObject()->GetComponent<UIPanel>()) return p;
    return UIRect::parentRect();
}

std::array<Vector3, 4> UIWidget::localCorners() const {
    Vector2 o = PivotOffset(pivot);
    // A 100 by 40 widget with pivot TopRight spans x from -100 to 0 and y from -40 to 0.
    float x0 = -o.x * width, y0 = -o.y * height;
    float x1 = x0 + width, y1 = y0 + height;
    return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

void UIWidget::SetDimensions(int w, int h) {
    // The minimums are virtual, so a subclass can raise them; with the base ones, (0, 50) becomes
    // 2 by 50.
    width = std::max(w, minWidth());
    height = std::max(h, minHeight());
}

UIPanel* UIWidget::panel() const { return gameObject() ? gameObject()->GetComponentInParent<UIPanel>(true) : nullptr; }

Color UIWidget::finalColor() const {
    Color c = color;
    c.a = finalAlpha();
    return c;
}

}  // namespace eng::ui
