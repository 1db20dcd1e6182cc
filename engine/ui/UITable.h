#pragma once
// Lays its children out by their own sizes (the bounds of the widgets under
// each): left to right, `columns` to a row (0: one row), each row as tall as its
// tallest child and each column as wide as its widest, with `padding` around
// every child; rows go down (or up). It lays out when it starts, and after a
// frame's end whenever MarkReposition() asked for it, then switches itself off.
#include "engine/Component.h"
#include "engine/ui/Delegate.h"

namespace eng::ui {

class UITable : public Component {
    ENG_OBJECT(UITable, Component)

    enum class Direction { Down, Up };
    enum class Sorting { None, Alphabetic };

    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    bool hideInactive = true;
    Vector2 padding{0, 0};
    bool layoutAtStart = false;
    int count = 0;  // after-frame steps run so far
    Delegate<> onReposition;

    void Reposition();
    void MarkReposition();
    bool repositionPending() const { return reposition_; }
    std::vector<Transform*> GetChildList() const;

    void Start() override;
    void LateUpdate() override;

protected:
    bool reposition_ = false;
};

}  // namespace eng::ui
