#pragma once
// A callable bound to its identity (see CallIdentity): the bus's listeners
// (returning nothing) and veto handlers (returning true when they consume the event).
//
//   bus.Register(Qv::Events::Listener<Toast>(this, &Toaster::OnToast));
#include <functional>
#include <stdexcept>

#include "framework/events/CallIdentity.h"

namespace Qv::Events {

template <typename R, typename T>
class BoundCall {
public:
    BoundCall() = default;
    template <typename C>
    BoundCall(C* target, R (C::*method)(T&))
        : id_(CallIdentity::Of(target, method)), fn_([target, method](T& e) -> R { return (target->*method)(e); }) {}
    template <typename C>
    BoundCall(C* target, R (C::*method)(const T&))
        : id_(CallIdentity::Of(target, method)), fn_([target, method](T& e) -> R { return (target->*method)(e); }) {}
    BoundCall(R (*fn)(T&)) : id_(CallIdentity::OfFunction(fn)), fn_(fn) {}
    // A plain callable: equal only to copies of itself.
    explicit BoundCall(std::function<R(T&)> fn) : id_(CallIdentity::Unique()), fn_(std::move(fn)) {}

    R operator()(T& e) const {
        if (!fn_) throw std::logic_error("empty listener");
        return fn_(e);
    }
    const CallIdentity& identity() const { return id_; }
    bool operator==(const BoundCall& o) const { return id_ == o.id_; }

private:
    CallIdentity id_;
    std::function<R(T&)> fn_;
};

template <typename T>
using Listener = BoundCall<void, T>;
template <typename T>
using VetoHandler = BoundCall<bool, T>;

}  // namespace Qv::Events
