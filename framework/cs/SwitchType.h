#pragma once
// A chain of cases over a value's run-time type; the first matching case runs:
//   SwitchType::On<Shape>(shape)
//       .Case<Circle>([](Circle* c) { ... })
//       .Case<Square>([] { ... })
//       .Default([](Shape* s) { ... });
// A null value matches no case. An empty action is std::invalid_argument("action"),
// even once the switch is handled.
#include <functional>
#include <stdexcept>

namespace Qv::Cs {

class SwitchType {
public:
    SwitchType() = delete;

    template <typename TSource>
    class Switch {
    public:
        TSource* const value;

        template <typename TTarget>
        Switch& Case(const std::function<void(TTarget*)>& action) {
            static_assert(std::is_base_of_v<TSource, TTarget>, "a case type derives from the switched type");
            if (!action) throw std::invalid_argument("action");
            if (!handled_ && value) {
                if (TTarget* t = dynamic_cast<TTarget*>(value)) {
                    action(t);
                    handled_ = true;
                }
            }
            return *this;
        }
        template <typename TTarget>
        Switch& Case(const std::function<void()>& action) {
            if (!action) throw std::invalid_argument("action");
            return Case<TTarget>(std::function<void(TTarget*)>([&action](TTarget*) { action(); }));
        }
        // Runs when no case ran; does not mark the switch handled.
        void Default(const std::function<void(TSource*)>& action) {
            if (!action) throw std::invalid_argument("action");
            if (!handled_) action(value);
        }
        void Default(const std::function<void()>& action) {
            if (!action) throw std::invalid_argument("action");
            if (!handled_) action();
        }
        bool handled() const { return handled_; }

    private:
        friend class SwitchType;
        explicit Switch(TSource* v) : value(v) {}
        bool handled_ = false;
    };

    template <typename TSource>
    static Switch<TSource> On(TSource* value) {
        return Switch<TSource>(value);
    }
};

}  // namespace Qv::Cs
