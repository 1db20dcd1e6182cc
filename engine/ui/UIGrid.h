#pragma once
// Lays its children out in cells of cellWidth x cellHeight: along a row
// (Horizontal) or a column (Vertical), starting a new line every maxPerLine
// children (0: one line). It lays out when it starts and whenever
// MarkReposition() is called, then switches itself off until asked again.
#include "engine/Component.h"
#include "engine/ui/Delegate.h"

namespace eng::ui {

class UIGrid : public Component {
    ENG_OBJECT(UIGrid, Component)

    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    bool hideInactive = true;
    Delegate<> onReposition;

    void Reposition();
    // Lays out at the next frame.
    void MarkReposition();
    std::vector<Transform*> GetChildList() const;

    void Start() override;
    void Update() override;

private:
    bool reposition_ = false;
};

}  // namespace eng::ui
