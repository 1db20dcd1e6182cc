#pragma once
// A scroll view that snaps to its nearest item after each drag: the item nearest
// the centre of the view's clip region is brought to it.
#include <vector>

#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIScrollView.h"

class Gallery : public eng::ui::UIScrollView {
    ENG_OBJECT(Gallery, eng::ui::UIScrollView)

    std::vector<eng::Ref<eng::ui::UIDragScrollView>> items;

    void Start() override;
    void Snap();
};
