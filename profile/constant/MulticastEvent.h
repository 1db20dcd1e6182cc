#pragma once
// A list of listeners raised synchronously in subscription order. A listener is a
// target and one of its operations; the same listener may be added more than once,
// and removing it takes out its last copy. A raise calls a snapshot of the list, so
// listeners added or removed during a raise count from the next raise. Errors thrown
// by a listener end the raise and reach the raiser.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Corvel::Constant {

template <typename... Args>
class MulticastEvent {
public:
    using Fn = std::function<void(Args...)>;

    // A member operation of target.
    template <typename T>
    void add(T* target, void (T::*method)(Args...)) {
        append(Listener{target, methodKey(method), [target, method](Args... a) { (target->*method)(a...); }});
    }
    template <typename T>
    void remove(T* target, void (T::*method)(Args...)) {
        erase(target, methodKey(method));
    }
    // Any callable, identified by the target given with it.
    void add(const void* target, Fn fn) { append(Listener{target, {}, std::move(fn)}); }
    void remove(const void* target) { erase(target, {}); }

    void raise(Args... args) const {
        std::shared_ptr<const std::vector<Listener>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        if (!snapshot) return;
        for (const auto& l : *snapshot) l.fn(args...);
    }

    bool empty() const {
        std::lock_guard lock(mutex_);
        return !list_ || list_->empty();
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return list_ ? list_->size() : 0;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        const void* target;
        MethodKey method;
        Fn fn;
    };

    template <typename M>
    static MethodKey methodKey(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void append(Listener l) {
        std::lock_guard lock(mutex_);
        auto next = list_ ? std::make_shared<std::vector<Listener>>(*list_) : std::make_shared<std::vector<Listener>>();
        next->push_back(std::move(l));
        list_ = std::move(next);
    }
    void erase(const void* target, const MethodKey& method) {
        std::lock_guard lock(mutex_);
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            const Listener& l = (*list_)[i];
            if (l.target == target && l.method == method) {
                auto next = std::make_shared<std::vector<Listener>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Listener>> list_;
};

}  // namespace Corvel::Constant
