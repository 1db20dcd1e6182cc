#pragma once
namespace Qv::Stores {

// The outcome of a use.
enum class UseStatus : int {
    Success = 0,
    Fail = 1,            // an error; every step already taken was taken back
    Fail_NotEnough = 2,  // fewer units held than asked for (a non-consumable not bought holds none)
    Fail_Used = 3,       // a non-consumable already used
};

}  // namespace Qv::Stores
