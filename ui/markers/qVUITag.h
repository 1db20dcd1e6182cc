#pragma once
// A mark the scene editor sets on UI objects; no code reads it.
#include "engine/Component.h"

class qVUITag : public eng::Component {
    ENG_OBJECT(qVUITag, eng::Component)

    bool editable = true;
};
