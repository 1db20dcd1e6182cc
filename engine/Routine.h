#pragma once
// Frame-stepped routines as C++20 coroutines. A routine body co_yields what it waits
// for and resumes when that is over:
//
//   eng::Routine Blink(Light* l) {
//       for (;;) { l->toggle(); co_yield eng::WaitSeconds{0.5f}; }
//   }
//   StartRoutine(Blink(light));
//
// Waits: NextFrame (the next frame's routine step), WaitSeconds (scaled time, so a
// paused game holds it), WaitRealSeconds, WaitFixedStep, WaitEndOfFrame, WaitUntil,
// an AsyncOperation, another Routine (run nested until it ends) or the handle of a
// routine already running. A routine belongs to a component: it stops when that
// component is destroyed or its object deactivated.
//
// Routines can also be stepped by hand (MoveNext, Current), as an enumerator.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace eng {

class AsyncOperation;
class Routine;

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitRealSeconds {
    float seconds = 0;
};
struct WaitFixedStep {};
struct WaitEndOfFrame {};
struct WaitUntil {
    std::function<bool()> done;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

using Yield = std::variant<NextFrame, WaitSeconds, WaitRealSeconds, WaitFixedStep, WaitEndOfFrame, WaitUntil,
                           std::shared_ptr<AsyncOperation>, std::shared_ptr<Routine>, RoutineHandle>;

class Routine {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(NextFrame v) { current = v; return {}; }
        std::suspend_always yield_value(std::nullptr_t) { current = NextFrame{}; return {}; }
        std::suspend_always yield_value(WaitSeconds v) { current = v; return {}; }
        std::suspend_always yield_value(WaitRealSeconds v) { current = v; return {}; }
        std::suspend_always yield_value(WaitFixedStep v) { current = v; return {}; }
        std::suspend_always yield_value(WaitEndOfFrame v) { current = v; return {}; }
        std::suspend_always yield_value(WaitUntil v) { current = std::move(v); return {}; }
        std::suspend_always yield_value(std::shared_ptr<AsyncOperation> v) { current = std::move(v); return {}; }
        std::suspend_always yield_value(Routine&& nested);
        std::suspend_always yield_value(RoutineHandle v) { current = v; return {}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    // Runs the body to its next yield. False once it has ended; rethrows what it threw.
    bool MoveNext();
    // What the last MoveNext yielded.
    const Yield& Current() const { return h_.promise().current; }
    bool Done() const { return !h_ || h_.done(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& nested) {
    current = std::make_shared<Routine>(std::move(nested));
    return {};
}

// Progress of a background job the engine finishes over later frames (a scene load).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    void setProgress(float p) { progress_ = p; }
    void finish() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace eng
