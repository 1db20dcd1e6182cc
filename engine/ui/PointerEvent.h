#pragma once
// The toolkit's input: pointer events at screen pixels (origin at the bottom-left
// corner, y up). Ids 0 and up are fingers; negative ids are the mouse (-1 its
// left button), which also reports Hover moves with no button down and Scroll.
#include <vector>

#include "engine/Math.h"

namespace eng::ui {

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel, Hover, Scroll };
    Kind kind = Kind::Down;
    int id = 0;
    Vector2 position{0, 0};
    float scrollDelta = 0;  // Scroll: wheel steps, positive away from the user
    bool isMouse() const { return id < 0; }
};

// Anything that produces pointer events: the input module's adapter, or the
// queue that headless runs and tests fill.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    // Appends the events that arrived since the last call, in order.
    virtual void Poll(std::vector<PointerEvent>& out) = 0;
};

class PointerQueue : public PointerSource {
public:
    void Down(int id, Vector2 p) { events_.push_back({PointerEvent::Kind::Down, id, p}); }
    void Move(int id, Vector2 p) { events_.push_back({PointerEvent::Kind::Move, id, p}); }
    void Up(int id, Vector2 p) { events_.push_back({PointerEvent::Kind::Up, id, p}); }
    void Cancel(int id, Vector2 p) { events_.push_back({PointerEvent::Kind::Cancel, id, p}); }
    void Hover(Vector2 p) { events_.push_back({PointerEvent::Kind::Hover, -1, p}); }
    void Scroll(Vector2 p, float delta) { events_.push_back({PointerEvent::Kind::Scroll, -1, p, delta}); }
    void Push(const PointerEvent& e) { events_.push_back(e); }
    void Poll(std::vector<PointerEvent>& out) override {
        out.insert(out.end(), events_.begin(), events_.end());
        events_.clear();
    }
    bool empty() const { return events_.empty(); }

private:
    std::vector<PointerEvent> events_;
};

}  // namespace eng::ui
