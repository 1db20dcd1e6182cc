#pragma once
namespace Qv::Stores {

enum class StoreEventType : int {
    CurrencyUpdate = 0,     // a currency changed
    CurrencyNotEnough = 1,  // a price could not be paid
};

}  // namespace Qv::Stores
