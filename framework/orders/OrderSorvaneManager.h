#pragma once
// Passes the engine's callbacks on to a list of components in list order: an
// item's order is its index. The list is set in the scene file or through
// Register; items placed twice by the scene are called once per entry, Register
// keeps each item once. A destroyed item stays listed and is skipped.
//
// A pass re-reads the list's length at every step, so an item a hook appends is
// reached in the same pass; an item a hook inserts or removes at or before the
// current position shifts the pass with it, so nothing is skipped or called twice.
// Errors raised by hooks are not caught: one ends the pass.
#include <vector>

#include "engine/Object.h"
#include "framework/SingletonScript.h"
#include "framework/orders/AbsOrderSorvane.h"

class OrderSorvaneManager : public Qv::Cs::SingletonScript<OrderSorvaneManager> {
    ENG_OBJECT(OrderSorvaneManager, Qv::Cs::SingletonScript<OrderSorvaneManager>)

    std::vector<eng::Ref<AbsOrderSorvane>> orderSorvanes;

    // Appends the item unless it is listed.
    void Register(AbsOrderSorvane* item);
    // Inserts it at order (0 to the count; std::out_of_range otherwise) unless listed.
    void Register(AbsOrderSorvane* item, int order);
    void Unregister(AbsOrderSorvane* item);
    int GetOrder(AbsOrderSorvane* item) const;
    AbsOrderSorvane* GetItem(int order) const;
    // order counts positions after the item's removal.
    void ChangeOrder(AbsOrderSorvane* item, int order);
    void ChangeOrder(int from, int to);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Pass(void (AbsOrderSorvane::*hook)());
    void Shift(size_t at, int by);

    // Positions of the passes under way (a hook may start another pass).
    std::vector<size_t*> passes_;
};
