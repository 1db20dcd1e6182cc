#pragma once
// A component whose hooks the ordered-hook manager calls in list order; it gets no
// engine callbacks of its own for these moments.
#include "engine/Component.h"

class AbsOrderSorvane : public eng::Component {
    ENG_OBJECT(AbsOrderSorvane, eng::Component)

    virtual void OrderAwake() = 0;
    virtual void OrderStart() = 0;
    virtual void OrderUpdate() = 0;
    virtual void OrderLateUpdate() = 0;
    virtual void OrderOnDestroy() = 0;
};
