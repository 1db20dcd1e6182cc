#pragma once
// On the root of every level body and of the start and end platforms: the piece's
// length along the run (toward -x: a piece that begins at x ends at x - Length)
// and its first and last platforms.
#include "engine/Component.h"
#include "level/PlatForm.h"

class Attribute : public eng::Component {
    ENG_OBJECT(Attribute, eng::Component)

    float Length = 0;  // units
    eng::Ref<PlatForm> start;
    eng::Ref<PlatForm> end;
};
