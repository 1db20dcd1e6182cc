/*
 * Turns a scroll value into the visibility of two arrow objects, each switched with its whole
 * subtree.
 */
#include "ui/widgets/PageArrows.h"

#include <cmath>

#include "ui/common/UiTree.h"

void PageArrows::Scroll(eng::GameObject* up, eng::GameObject* down, float value) {
    if (std::abs(value) < 0.001f) {
        UiTree::SetActiveRecursively(up, false);
        UiTree::SetActiveRecursively(down, true);
        return;
    }
    UiTree::SetActiveRecursively(up, true);
    // At 0.9995 the value is 0.0005 from the end, so "down" is hidden.
    UiTree::SetActiveRecursively(down, std::abs(value - 1) >= 0.001f);
}

// No tolerance here: 0.9995 still shows both arrows.
void PageArrows::Enable(eng::GameObject* up, eng::GameObject* down, float value) {
    UiTree::SetActiveRecursively(up, value != 0);
    UiTree::SetActiveRecursively(down, value != 1);
}

void PageArrows::Disable(eng::GameObject* up, eng::GameObject* down) {
    UiTree::SetActiveRecursively(up, false);
    UiTree::SetActiveRecursively(down, false);
}
