#pragma once
// A link of the level's platform chain, on every platform piece. The runner reads
// the chain and the flags; it has no behaviour of its own.
#include "engine/Component.h"
#include "engine/Transform.h"

class PlatForm : public eng::Component {
    ENG_OBJECT(PlatForm, eng::Component)

    eng::Ref<PlatForm> next;  // the following platform of the chain
    eng::Ref<eng::Transform> dropPoint;
    bool free = false;
    bool isMoving = false;
};
