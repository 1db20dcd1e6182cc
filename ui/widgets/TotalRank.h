#pragma once
// The endless mode's ranking tab page.
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/ui/UIScrollView.h"
#include "ui/widgets/VexaTogglePage.h"

class TotalRank : public VexaTogglePage {
    ENG_OBJECT(TotalRank, VexaTogglePage)

    eng::Ref<eng::ui::UIScrollView> sv;
    int p = 0;

    void show() override;
    void unShow() override;
    // Makes the node and everything under it active, the node first.
    void notify(eng::Transform* t);
};
