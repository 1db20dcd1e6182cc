#pragma once
namespace Qv::Stores {

// Marks the kinds that are used at once when bought.
class IImmediate {
public:
    virtual ~IImmediate() = default;
};

}  // namespace Qv::Stores
