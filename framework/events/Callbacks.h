#pragma once
// A list of subscribed callables raised together, in subscription order: the
// framework's events (a timer's changes, a latch's completion, a task's end).
// Subscribe returns a token for Unsubscribe; raising walks a copy, so a callback
// may subscribe or unsubscribe others (one removed mid-raise is not called).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Qv::Events {

template <typename... Args>
class Callbacks {
public:
    using Fn = std::function<void(Args...)>;

    uint64_t Subscribe(Fn fn) {
        auto e = std::make_shared<Entry>(Entry{nextToken_++, std::move(fn), true});
        entries_.push_back(e);
        return e->token;
    }
    void Unsubscribe(uint64_t token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->token == token) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
    }
    bool HasSubscribers() const { return !entries_.empty(); }
    size_t size() const { return entries_.size(); }

    void Raise(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live && e->fn) e->fn(args...);
    }

private:
    struct Entry {
        uint64_t token;
        Fn fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextToken_ = 1;
};

}  // namespace Qv::Events
