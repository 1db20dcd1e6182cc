#pragma once
// Demonstration component of the request message: clears its flag every frame and
// touches no message.
#include "engine/Component.h"

class testProto : public eng::Component {
    ENG_OBJECT(testProto, eng::Component)

    bool tt = false;

    void Update() override;
};
