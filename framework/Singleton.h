#pragma once
// A plain object made on first use and kept for the process.
namespace Qv::Cs {

template <typename T>
class Singleton {
public:
    static T& Instance() {
        static T* instance = new T();  // never released, like the process-wide objects it holds
        return *instance;
    }

protected:
    Singleton() = default;
};

}  // namespace Qv::Cs
