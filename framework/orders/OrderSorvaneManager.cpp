#include "framework/orders/OrderSorvaneManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

ENG_REGISTER(OrderSorvaneManager) { ENG_FIELD(orderSorvanes); }

void OrderSorvaneManager::Register(AbsOrderSorvane* item) {
    if (GetOrder(item) >= 0) return;
    orderSorvanes.emplace_back(item);
}

void OrderSorvaneManager::Register(AbsOrderSorvane* item, int order) {
    if (GetOrder(item) >= 0) return;
    if (order < 0 || static_cast<size_t>(order) > orderSorvanes.size())
        throw std::out_of_range("OrderSorvaneManager: order " + std::to_string(order) + " outside 0.." +
                                std::to_string(orderSorvanes.size()));
    orderSorvanes.insert(orderSorvanes.begin() + order, eng::Ref<AbsOrderSorvane>(item));
    Shift(static_cast<size_t>(order), +1);
}

void OrderSorvaneManager::Unregister(AbsOrderSorvane* item) {
    int i = GetOrder(item);
    if (i < 0) return;
    orderSorvanes.erase(orderSorvanes.begin() + i);
    Shift(static_cast<size_t>(i), -1);
}

int OrderSorvaneManager::GetOrder(AbsOrderSorvane* item) const {
    for (size_t i = 0; i < orderSorvanes.size(); ++i)
        if (orderSorvanes[i].get() == item && item) return static_cast<int>(i);
    return -1;
}

AbsOrderSorvane* OrderSorvaneManager::GetItem(int order) const {
    if (order < 0 || static_cast<size_t>(order) >= orderSorvanes.size()) return nullptr;
    return orderSorvanes[static_cast<size_t>(order)].get();
}

void OrderSorvaneManager::ChangeOrder(AbsOrderSorvane* item, int order) {
    Unregister(item);
    Register(item, order);
}

void OrderSorvaneManager::ChangeOrder(int from, int to) {
    AbsOrderSorvane* item = GetItem(from);
    if (!item) return;
    Unregister(item);
    Register(item, to);
}

void OrderSorvaneManager::Shift(size_t at, int by) {
    // A pass whose next position lies after the change moves with its items; a
    // change at the next position itself is met by the pass as it goes on.
    for (size_t* p : passes_)
        if (at < *p) *p = by > 0 ? *p + 1 : *p - 1;
}

void OrderSorvaneManager::Pass(void (AbsOrderSorvane::*hook)()) {
    size_t index = 0;
    passes_.push_back(&index);
    struct Pop {
        std::vector<size_t*>& passes;
        ~Pop() { passes.pop_back(); }
    } pop{passes_};
    // index is one past the item being called while its hook runs, so a change at
    // or before that item moves the pass along with it.
    while (index < orderSorvanes.size()) {
        AbsOrderSorvane* item = orderSorvanes[index].get();
        ++index;
        if (item && !item->destroyPending()) (item->*hook)();
    }
}

void OrderSorvaneManager::Awake() {
    SingletonScript::Awake();
    Pass(&AbsOrderSorvane::OrderAwake);
}

void OrderSorvaneManager::Start() { Pass(&AbsOrderSorvane::OrderStart); }
void OrderSorvaneManager::Update() { Pass(&AbsOrderSorvane::OrderUpdate); }
void OrderSorvaneManager::LateUpdate() { Pass(&AbsOrderSorvane::OrderLateUpdate); }
void OrderSorvaneManager::OnDestroy() { Pass(&AbsOrderSorvane::OrderOnDestroy); }
