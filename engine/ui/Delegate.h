#pragma once
// A list of callbacks raised in the order they were added. Add appends (the
// widget code's "+="), Set replaces every earlier callback with one, Remove takes
// one out by the id Add gave. Raising walks a copy, so a callback may change the
// list; one that throws ends that raise (the caller's guard logs it).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <typename... Args>
class Delegate {
public:
    using Fn = std::function<void(Args...)>;

    uint64_t Add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    uint64_t Set(Fn fn) {
        entries_.clear();
        return Add(std::move(fn));
    }
    void Remove(uint64_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    void operator()(Args... args) const {
        auto copy = entries_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace eng::ui
