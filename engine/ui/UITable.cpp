/*
 * Places the children in a grid in two passes: the first finds the widest child of each column and
 * the tallest of each row, the second sets positions from those sizes. Start requests a layout and
 * either does it at once or leaves it to LateUpdate; both then disable the component, and
 * MarkReposition enables it again.
 */
#include "engine/ui/UITable.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/UIMath.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UITable) {
    ENG_FIELD(columns);
    ENG_FIELD(direction);
    ENG_FIELD(sorting);
    ENG_FIELD(hideInactive);
    ENG_FIELD(padding);
    ENG_FIELD(layoutAtStart);
    ENG_FIELD(count);
}

std::vector<Transform*> UITable::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* t : transform()->children())
        if (!hideInactive || t->gameObject()->activeSelf()) list.push_back(t);
    // The stable sort keeps children of equal name in their sibling order.
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); });
    return list;
}

void UITable::Reposition() {
    reposition_ = false;
    std::vector<Transform*> list = GetChildList();
    const int n = int(list.size());
    // At least one column, so an empty table doesn't divide by zero. Rows round up: 7 children in
    // 3 columns give (7 + 2) / 3 = 3.
    const int cols = columns > 0 ? columns : std::max(n, 1);
    const int rows = (n + cols - 1) / cols;
    // Each child's bounds in its own space, so its position does not matter.
    std::vector<Bounds2> b(n);
    for (int i = 0; i < n; ++i) {
        b[i] = WidgetBounds(*list[i]->gameObject(), list[i]);
        if (!b[i].valid) b[i].valid = true;
    }
    std::vector<float> colW(cols, 0), rowH(rows, 0);
    for (int i = 0; i < n; ++i) {
        colW[i % cols] = std::max(colW[i % cols], b[i].size().x);
        rowH[i / cols] = std::max(rowH[i / cols], b[i].size().y);
    }
    float y = 0;
    for (int r = 0; r < rows; ++r) {
        float x = 0;
        for (int c = 0; c < cols && r * cols + c < n; ++c) {
            int i = r * cols + c;
            Vector3 p = list[i]->localPosition();
            // Subtracting the bounds' edge makes the pivot irrelevant: with min.x -50 and padding
            // 5, an unscaled child in the first column goes to x = 55 and its left edge lands at
            // 5.
            p.x = x + padding.x - b[i].min.x;
            p.y = direction == Direction::Down ? -(y + padding.y) - b[i].max.y : y + padding.y - b[i].min.y;
            list[i]->setLocalPosition(p);
            x += colW[c] + padding.x * 2;
        }
        y += rowH[r] + padding.y * 2;
    }
    onReposition();
}

void UITable::MarkReposition() {
    reposition_ = true;
    setEnabled(true);
}

void UITable::Start() {
    reposition_ = true;
    if (!layoutAtStart) return;
    Reposition();
    setEnabled(false);
}

void UITable::LateUpdate() {
    // Waits for the third call. The count isn't reset here, so once it is past that, a later
    // request is served at the next call.
    if (++count < 3) return;
    if (reposition_) Reposition();
    setEnabled(false);
}

}  // namespace eng::ui
