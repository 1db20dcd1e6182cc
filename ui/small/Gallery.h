#pragma once
// A scroll view that snaps after each drag: the item nearest the last drag
// position becomes the last drag position, the view moves by the offset between
// the two (kept to the view's movement) and gains momentum from it.
#include <vector>

#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIScrollView.h"

class Gallery : public eng::ui::UIScrollView {
    ENG_OBJECT(Gallery, eng::ui::UIScrollView)

    std::vector<eng::Ref<eng::ui::UIDragScrollView>> items;

    void Start() override;
    void Snap();
};
