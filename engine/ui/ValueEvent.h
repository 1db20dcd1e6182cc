#pragma once
// A subscriber list whose add and remove swap the whole list by an atomic
// compare-and-swap, retried until it holds, so a raise in progress keeps the list
// it began with and a subscription made from another thread is never lost.
// Subscribers are called in subscription order.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng::ui {

template <typename... Args>
class ValueEvent {
public:
    using Fn = std::function<void(Args...)>;

    uint64_t add(Fn fn) {
        const uint64_t id = nextId_.fetch_add(1) + 1;
        Swap([&](List& l) { l.push_back({id, fn}); });
        return id;
    }
    void remove(uint64_t id) {
        Swap([&](List& l) { std::erase_if(l, [id](const Entry& e) { return e.id == id; }); });
    }
    bool empty() const {
        auto l = list_.load();
        return !l || l->empty();
    }
    size_t size() const {
        auto l = list_.load();
        return l ? l->size() : 0;
    }
    void raise(Args... args) const {
        auto l = list_.load();
        if (!l) return;
        for (const Entry& e : *l) e.fn(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    using List = std::vector<Entry>;

    template <typename Edit>
    void Swap(Edit edit) {
        std::shared_ptr<const List> old = list_.load();
        for (;;) {
            auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
            edit(*next);
            if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<uint64_t> nextId_{0};
};

}  // namespace eng::ui
