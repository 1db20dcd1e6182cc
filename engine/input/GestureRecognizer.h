#pragma once
// Turns the frame's touches into finger events: down when a touch begins, move
// when it moved this frame, up when it ends or is cancelled. Listeners are called
// in finger order, one event per finger per frame; a listener may add or remove
// listeners while it runs (the change counts from the next event on).
#include <functional>
#include <vector>

#include "engine/input/FingerEvent.h"
#include "engine/input/Touch.h"

namespace eng {

class GestureRecognizer {
public:
    enum class Kind { Down, Move, Up };
    using Handler = std::function<void(const FingerEvent&)>;

    // Returns an id for Remove.
    int OnFingerDown(Handler h) { return Add(Kind::Down, std::move(h)); }
    int OnFingerMove(Handler h) { return Add(Kind::Move, std::move(h)); }
    int OnFingerUp(Handler h) { return Add(Kind::Up, std::move(h)); }
    void Remove(int id);
    size_t listenerCount() const { return listeners_.size(); }

    // A listener's exception is logged and the other listeners still hear the event.
    void Process(const std::vector<Touch>& touches);

private:
    struct Listener {
        int id;
        Kind kind;
        Handler handler;
    };
    int Add(Kind kind, Handler h);
    void Dispatch(Kind kind, const FingerEvent& e);

    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
