#pragma once
// A tab page that opens and closes with its toggle.
#include "engine/Component.h"

class VexaTogglePage : public eng::Component {
    ENG_OBJECT(VexaTogglePage, eng::Component)

    virtual void show();
    virtual void unShow();
};
