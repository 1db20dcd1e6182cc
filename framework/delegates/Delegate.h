#pragma once
// A handler with an identity: copies compare equal, separately made ones never do,
// so a handler can be removed from the list it was added to.
#include <any>
#include <functional>
#include <memory>

namespace Qv::Cs::Delegates {

class Delegate {
public:
    Delegate() = default;
    template <typename F>
        requires std::is_invocable_v<F, const std::any&>
    explicit Delegate(F f) : fn_(std::make_shared<const std::function<void(const std::any&)>>(std::move(f))) {}

    void operator()(const std::any& arg = {}) const {
        if (fn_) (*fn_)(arg);
    }
    explicit operator bool() const { return fn_ != nullptr; }
    bool operator==(const Delegate& o) const { return fn_ == o.fn_; }

private:
    std::shared_ptr<const std::function<void(const std::any&)>> fn_;
};

}  // namespace Qv::Cs::Delegates
