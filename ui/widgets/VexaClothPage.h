#pragma once
// The cloth tab page: opening it shows every object under it down to each
// cloth card, which then shows its own parts as its state says.
#include "engine/Transform.h"
#include "ui/widgets/VexaTogglePage.h"

class VexaClothPage : public VexaTogglePage {
    ENG_OBJECT(VexaClothPage, VexaTogglePage)

    void show() override;
    void doShow(eng::Transform* t);
};
