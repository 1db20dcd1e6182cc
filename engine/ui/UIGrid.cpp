/*
 * Places child transforms in cells by their order in a list. GetChildList picks and sorts the
 * children, Reposition writes their local positions, and the enabled flag acts as the schedule:
 * Start and Update switch the component off once done.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIGrid) {
    ENG_FIELD(arrangement);
    ENG_FIELD(sorting);
    ENG_FIELD(maxPerLine);
    ENG_FIELD(cellWidth);
    ENG_FIELD(cellHeight);
    ENG_FIELD(hideInactive);
}

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* t : transform()->children())
        if (!hideInactive || t->gameObject()->activeSelf()) list.push_back(t);
    auto byName = [](Transform* a, Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); };
    if (sorting == Sorting::Alphabetic) std::stable_sort(list.begin(), list.end(), byName);
    if (sorting == Sorting::Horizontal)
        std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
    // Descending y puts the topmost child first; the stable sort keeps sibling order on ties.
    if (sorting == Sorting::Vertical)
        std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
    return list;
}

void UIGrid::Reposition() {
    reposition_ = false;
    int x = 0, y = 0;
    for (Transform* t : GetChildList()) {
        Vector3 p = t->localPosition();
        if (arrangement == Arrangement::Horizontal) p = {cellWidth * x, -cellHeight * y, p.z};
        else p = {cellWidth * y, -cellHeight * x, p.z};
        t->setLocalPosition(p);
        // x counts within a line and y counts lines. With maxPerLine 3 the fourth child has x = 0,
        // y = 1: (0, -cellHeight) when Horizontal, (cellWidth, 0) when Vertical.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    onReposition();
}

void UIGrid::MarkReposition() {
    reposition_ = true;
    // The last pass left the grid disabled, and Update has to run for the mark to take effect.
    setEnabled(true);
}

void UIGrid::Start() {
    Reposition();
    setEnabled(false);
}

void UIGrid::Update() {
    if (reposition_) Reposition();
    setEnabled(false);
}

}  // namespace eng::ui
