#pragma once
// A store for the item tests: per item a count, bought and used flags, a unit price
// and the index of the currency it is paid in; currencies by index; the registered
// continuous items. Every change, every price check and every hook of the sample
// items is written to one tape, as are the store's currency notices; any step named
// in `failing` throws instead of acting, so a test can break a purchase half-way.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "profile/stores/IContinuous.h"
#include "profile/stores/IStore.h"
#include "profile/stores/StoreEvent.h"
#include "profile/stores/StoreItem.h"

struct StoreScript {
    std::vector<std::string> tape;
    std::set<std::string> failing;  // step names, without their arguments

    void Step(const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('('));
        if (failing.count(name)) {
            tape.push_back(entry + " fails");
            throw std::runtime_error(name + " failed");
        }
        tape.push_back(entry);
    }
};

class TestStore : public Qv::Stores::IStore {
public:
    struct Record {
        int count = 0;
        bool bought = false;
        bool used = false;
        int price = 0;
        int currency = 0;
        bool operator==(const Record&) const = default;
    };
    // Everything the store holds, to compare before and after.
    struct State {
        std::map<const Qv::Stores::StoreItem*, Record> records;
        std::vector<int> currencies;
        std::set<const Qv::Stores::IContinuous*> registered;
        bool operator==(const State&) const = default;
    };

    explicit TestStore(StoreScript& script) : script_(script) {}

    void Stock(Qv::Stores::StoreItem& item, int price, int currency = 0) {
        state.records[&item] = Record{.price = price, .currency = currency};
    }
    Record& Of(Qv::Stores::StoreItem& item) { return state.records.at(&item); }

    int GetCurrentCount(Qv::Stores::StoreItem& item) override { return Of(item).count; }
    void Increase(Qv::Stores::StoreItem& item, int count) override {
        Step("Increase", count);
        Of(item).count += count;
    }
    void Decrease(Qv::Stores::StoreItem& item, int count) override {
        Step("Decrease", count);
        Of(item).count -= count;
    }
    int GetOneCostCount(Qv::Stores::StoreItem& item) override { return Of(item).price; }
    int GetCostRemaining(Qv::Stores::StoreItem& item) override { return GetCurrency(Of(item).currency); }
    bool GetBought(Qv::Stores::StoreItem& item) override { return Of(item).bought; }
    void SetBought(Qv::Stores::StoreItem& item, bool bought) override {
        Step("SetBought", bought);
        Of(item).bought = bought;
    }
    bool GetUsed(Qv::Stores::StoreItem& item) override { return Of(item).used; }
    void SetUsed(Qv::Stores::StoreItem& item, bool used) override {
        Step("SetUsed", used);
        Of(item).used = used;
    }
    bool CostEnough(Qv::Stores::StoreItem& item) override { return CostEnough(item, Of(item).price); }
    void CostDecrease(Qv::Stores::StoreItem& item) override { CostDecrease(item, Of(item).price); }
    void CostIncrease(Qv::Stores::StoreItem& item) override { CostIncrease(item, Of(item).price); }
    bool CostEnough(Qv::Stores::StoreItem& item, int costCount) override {
        Step("CostEnough", costCount);
        const bool enough = GetCurrency(Of(item).currency) >= costCount;
        if (!enough) Qv::Stores::StoreEvent::Post(Qv::Stores::StoreEventType::CurrencyNotEnough);
        return enough;
    }
    void CostDecrease(Qv::Stores::StoreItem& item, int costCount) override {
        Step("CostDecrease", costCount);
        DecreaseCurrency(Of(item).currency, costCount);
    }
    void CostIncrease(Qv::Stores::StoreItem& item, int costCount) override {
        Step("CostIncrease", costCount);
        IncreaseCurrency(Of(item).currency, costCount);
    }
    void Register(Qv::Stores::IContinuous& item) override {
        script_.Step("Register");
        state.registered.insert(&item);
    }
    void Unregister(Qv::Stores::IContinuous& item) override {
        script_.Step("Unregister");
        state.registered.erase(&item);
    }
    int GetCurrency(int index) override { return state.currencies.at(static_cast<size_t>(index)); }
    void SetCurrency(int index, int count) override {
        state.currencies.at(static_cast<size_t>(index)) = count;
        Qv::Stores::StoreEvent::Post(Qv::Stores::StoreEventType::CurrencyUpdate);
    }
    void IncreaseCurrency(int index, int increaseCount) override {
        SetCurrency(index, GetCurrency(index) + increaseCount);
    }
    void DecreaseCurrency(int index, int decreaseCount) override {
        SetCurrency(index, GetCurrency(index) - decreaseCount);
    }

    State state;

private:
    void Step(const char* name, int value) { script_.Step(std::string(name) + "(" + std::to_string(value) + ")"); }
    StoreScript& script_;
};
