/*
 * Adapts a plain callable to RunInThread by boxing its return value in a std::any.
 */
#pragma once
// A callable as work; its value becomes the result.
#include <functional>
#include <type_traits>

#include "framework/threads/RunInThread.h"

template <typename T>
class FuncRunInThread : public RunInThread {
public:
    explicit FuncRunInThread(std::function<T()> func) : func(std::move(func)) {}

    std::any Run() override {
        // A std::any cannot hold void, so such work returns an empty result.
        if constexpr (std::is_void_v<T>) {
            func();
            return {};
        } else {
            return std::any(func());
        }
    }

private:
    std::function<T()> func;
};
