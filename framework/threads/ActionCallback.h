#pragma once
// A callable taking T as the callback. An empty result reaches it as T's empty
// value when T has one (pointers, shared pointers, optionals, std::any); for any
// other T, and for a result of another type, the conversion fails with an error.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "engine/TypeRegistry.h"
#include "framework/threads/ThreadCallback.h"

namespace Qv::Threads {
template <typename T>
struct Nullable : std::is_pointer<T> {};
template <typename T>
struct Nullable<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct Nullable<std::optional<T>> : std::true_type {};
template <>
struct Nullable<std::any> : std::true_type {};

template <typename T>
T ConvertResult(const std::any& obj) {
    if constexpr (std::is_same_v<T, std::any>) {
        return obj;
    } else {
        if (!obj.has_value()) {
            if constexpr (Nullable<T>::value) return T{};
            else throw std::invalid_argument("an empty result cannot become a " + eng::CppTypeName(typeid(T)));
        }
        if (const T* v = std::any_cast<T>(&obj)) return *v;
        throw std::invalid_argument("the result is not a " + eng::CppTypeName(typeid(T)));
    }
}
}  // namespace Qv::Threads

template <typename T>
class ActionCallback : public ThreadCallback {
public:
    explicit ActionCallback(std::function<void(T)> action) : action(std::move(action)) {}

    std::function<void(T)> action;

    void Callback(std::any obj) override {
        if (!action) throw std::logic_error("empty callback");
        action(Qv::Threads::ConvertResult<T>(obj));
    }
};
