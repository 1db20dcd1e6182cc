/*
 * Feeds one list of listeners, each tagged with the kind of event it wants, from the frame's
 * touches. Process turns each touch's phase into a kind and Dispatch calls the matching listeners
 * in the order they were added.
 */
#include "engine/input/GestureRecognizer.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace eng {

int GestureRecognizer::Add(Kind kind, Handler h) {
    // Ids only count up, so removing an old id again cannot hit a newer listener.
    int id = nextId_++;
    listeners_.push_back({id, kind, std::move(h)});
    return id;
}

void GestureRecognizer::Remove(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void GestureRecognizer::Dispatch(Kind kind, const FingerEvent& e) {
    // Loops over a copy because a handler may add or remove listeners, which would invalidate
    // iterators into listeners_. One added during this event is not in the copy and first hears
    // the next.
    std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
        if (l.kind != kind) continue;
        // Removed by an earlier listener of this event: it hears nothing more.
        if (std::none_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; }))
            continue;
        try {
            l.handler(e);
        } catch (const std::exception& ex) {
            Log::error("input", std::string("finger listener: ") + ex.what());
        }
    }
}

void GestureRecognizer::Process(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        FingerEvent e{t.fingerId, t.startPosition, t.position, t.deltaPosition};
        switch (t.phase) {
            case TouchPhase::Began:
                Dispatch(Kind::Down, e);
                break;
            case TouchPhase::Moved:
                Dispatch(Kind::Move, e);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Dispatch(Kind::Up, e);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

}  // namespace eng
