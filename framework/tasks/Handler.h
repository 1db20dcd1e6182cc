#pragma once
// The message handler: receivers by integer message kind, delivered at once or
// after a delay, and the host on which frame-stepped tasks run. It lives on the
// scene object "_Handler", which survives scene loads; a second handler that comes
// into being removes its whole object.
//
// Immediate delivery (Handle, SendMessage) calls the receiver inside the call and
// lets its errors through; a delayed delivery that fails is logged with Dev.Log.E.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "framework/tasks/CoroutineTask.h"

class Handler : public eng::Component {
    ENG_OBJECT(Handler, eng::Component)

    struct Message {
        int what = 0;
        std::any message;
    };

    // One or more callables taking a message (null for an empty one), called in the
    // order they were combined.
    class HandlerEvent {
    public:
        using Fn = std::function<void(const Message*)>;
        HandlerEvent() = default;
        template <typename F>
            requires std::is_invocable_v<F, const Message*>
        HandlerEvent(F f) {
            *this += Fn(std::move(f));
        }
        HandlerEvent& operator+=(Fn f) {
            if (f) calls_.push_back(std::move(f));
            return *this;
        }
        void operator()(const Message* message) const {
            for (auto& f : calls_) f(message);
        }
        explicit operator bool() const { return !calls_.empty(); }

    private:
        std::vector<Fn> calls_;
    };

    static Handler* Instance();

    // A task for the routine, started at once.
    std::shared_ptr<CoroutineTask> StartCoroutineWrapper(eng::Routine routine);

    // Calls he now; an empty receiver is an error (std::invalid_argument).
    void Handle(const HandlerEvent& he);
    void Handle(const HandlerEvent& he, const Message& message);
    // Calls he after time seconds of scaled game time.
    void HandleDelay(HandlerEvent he, float time);
    void HandleDelay(HandlerEvent he, Message message, float time);

    // Replaces any receiver of that kind.
    void AddHandlerEvent(int what, HandlerEvent he);
    void RemoveHandlerEvent(int what);
    // Empty when none is registered.
    HandlerEvent GetHandlerEvent(int what) const;
    void Clear();
    // The receiver of the kind, when there is one, with an empty message / the message.
    void SendMessage(int what);
    void SendMessage(const Message& message);

    void Awake() override;

private:
    eng::Routine CoroutineHandleDelay(HandlerEvent he, std::shared_ptr<Message> message, float time);

    inline static eng::Ref<Handler> sHandler;
    std::unordered_map<int, HandlerEvent> handlerEventMap;
};
