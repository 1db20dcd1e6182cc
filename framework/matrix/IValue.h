#pragma once
// A value that can be set and read back.
namespace Qv::Matrix {

template <typename T>
class IValue {
public:
    virtual ~IValue() = default;
    virtual void Set(T value) = 0;
    virtual T Get() = 0;
};

}  // namespace Qv::Matrix
