#pragma once
// The character tab page: opening it shows every object under it down to each
// character card, which then shows its own parts as its state says.
#include "engine/Transform.h"
#include "ui/widgets/VexaTogglePage.h"

class VexaCharacterPage : public VexaTogglePage {
    ENG_OBJECT(VexaCharacterPage, VexaTogglePage)

    void show() override;
    void doShow(eng::Transform* t);
};
