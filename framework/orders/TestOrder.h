#pragma once
// Demonstration of the ordered hooks: each hook logs the object's name and the hook.
#include "framework/orders/AbsOrderSorvane.h"

class TestOrder : public AbsOrderSorvane {
    ENG_OBJECT(TestOrder, AbsOrderSorvane)

    void OrderAwake() override;
    void OrderStart() override;
    void OrderUpdate() override;
    void OrderLateUpdate() override;
    void OrderOnDestroy() override;
};
