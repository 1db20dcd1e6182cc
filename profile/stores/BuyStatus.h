#pragma once
namespace Qv::Stores {

// The outcome of a purchase.
enum class BuyStatus : int {
    Success = 0,
    Fail = 1,            // an error; every step already taken was taken back
    Fail_NotEnough = 2,  // the price cannot be paid
    Fail_Bought = 3,     // a non-consumable already bought
};

}  // namespace Qv::Stores
