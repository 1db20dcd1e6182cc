#pragma once
// A stand-in for the keyboard test rig, as the rope sees it: the rig's controller
// (fields `rope` and `withRope`) hangs its object on the rope end while withRope and
// lets go on LetGo, telling the end when.
#include "engine/Component.h"
#include "engine/GameObject.h"

class RopeRig : public eng::Component {
    ENG_OBJECT(RopeRig, eng::Component)

    eng::Ref<eng::GameObject> rope;  // the rope end it hangs on
    bool withRope = false;

    void LateUpdate() override;
    void LetGo();
};
