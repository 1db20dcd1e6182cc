#pragma once
// The subscriber lists of the click router: add appends, remove takes one out by
// the id add gave, raise calls every subscriber in subscription order on a
// snapshot (so a subscriber may add or remove). A list with a result gives the
// result of its last subscriber; with no subscriber there is none. Adding and
// removing swap the whole list, so a raise in progress keeps the list it began
// with. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

template <typename R, typename... Args>
class HandlerList {
public:
    using Fn = std::function<R(Args...)>;

    uint64_t add(Fn fn) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back({++lastId_, std::move(fn)});
        list_ = std::move(next);
        return lastId_;
    }
    void remove(uint64_t id) {
        if (!list_) return;
        auto next = std::make_shared<List>(*list_);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        list_ = std::move(next);
    }
    bool empty() const { return !list_ || list_->empty(); }
    size_t size() const { return list_ ? list_->size() : 0; }

    // Every subscriber in order; an exception from one ends the raise and reaches
    // the caller.
    auto raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (const Entry& e : *snapshot) e.fn(args...);
        } else {
            std::optional<R> last;
            if (!snapshot) return last;
            for (const Entry& e : *snapshot) last = e.fn(args...);
            return last;
        }
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_;
    uint64_t lastId_ = 0;
};
