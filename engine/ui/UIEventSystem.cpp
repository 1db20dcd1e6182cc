/*
 * Routes pointer events to the receiver components of game objects. Process updates the TouchState
 * kept under the pointer's id, publishes it as the current touch, and lets Press, Release or its
 * move branch choose targets by Raycast and deliver through Notify. A touch entry lasts until Up
 * or Cancel erases it, after the handlers have run; hover and scroll events need no entry.
 * Handlers may destroy or disable objects, so liveness is tested again along the way.
 */
#include "engine/ui/UIEventSystem.h"

#include <limits>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {
// Points into touches_, a std::map, so entries added for other ids while a handler runs leave it
// valid.
TouchState* g_current = nullptr;

// Restores the previous current touch when delivery nests.
struct CurrentTouch {
    TouchState* saved;
    explicit CurrentTouch(TouchState* t) : saved(g_current) { g_current = t; }
    ~CurrentTouch() { g_current = saved; }
};
}  // namespace

TouchState* UIEventSystem::currentTouch() { return g_current; }

const TouchState* UIEventSystem::touch(int id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : &it->second;
}

void UIEventSystem::Reset() {
    touches_.clear();
    hovered_ = nullptr;
    selected_ = nullptr;
}

void UIEventSystem::Notify(GameObject* go, const char* what, const std::function<void(UIEventReceiver&)>& f) {
    if (!IsAlive(go)) return;
    // Targets are gathered first because a handler may change the component list under the loop.
    // Each is tested again just before its call, so a receiver that an earlier one destroyed or
    // disabled is skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<UIEventReceiver*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || c->destroyPending() || !c->enabled()) continue;
        auto* recv = dynamic_cast<UIEventReceiver*>(c);
        Engine::Guard(c, what, [&] { f(*recv); });
    }
}

UIHit UIEventSystem::Raycast(Vector2 screen) const {
    UIHit best;
    auto* sys = UiSystem::Get();
    // Draw rank of each widget's object: the later it draws, the higher it sits.
    std::unordered_map<const GameObject*, int> rank, lowestBelow;
    if (sys) {
        auto order = sys->DrawOrder();
        for (int i = 0; i < int(order.size()); ++i) {
            const GameObject* g = order[i].widget->gameObject();
            rank[g] = std::max(rank.count(g) ? rank[g] : -1, i);
            // Each ancestor remembers the earliest rank beneath it. A container without a widget
            // of its own, with children at 3 and 5, ranks as 3, so a collider on the child at 5
            // still wins over it.
            for (Transform* a = g->transform()->parent(); a; a = a->parent()) {
                auto it = lowestBelow.find(a->gameObject());
                if (it == lowestBelow.end() || it->second > i) lowestBelow[a->gameObject()] = i;
            }
        }
    }
    auto rankOf = [&](const GameObject* g) {
        if (auto it = rank.find(g); it != rank.end()) return it->second;
        if (auto it = lowestBelow.find(g); it != lowestBelow.end()) return it->second;
        // Below any drawn rank yet above the starting bestRank: a collider with no widget on or
        // below it is hit only when no drawn one is.
        return -1;
    };
    for (UICamera* cam : UICamera::All()) {
        if (!cam->ContainsScreenPoint(screen)) continue;
        Vector3 world = cam->ScreenToWorld(screen);
        int bestRank = std::numeric_limits<int>::min();
        for (UICollider* c : UICollider::All()) {
            GameObject* g = c->gameObject();
            if (!(cam->eventReceiverMask & (1u << g->layer()))) continue;
            if (!c->ContainsWorldPoint(world)) continue;
            if (auto* p = g->GetComponentInParent<UIPanel>(true); p && !p->IsVisible(world)) continue;
            int r = rankOf(g);
            if (r > bestRank) {
                bestRank = r;
                best = {g, cam, world};
            }
        }
        // Cameras are tried in list order and the first with a hit ends the search; ranks are not
        // compared across cameras.
        if (best.object) return best;
    }
    return best;
}

// The old object hears OnSelect(false) while selectedObject() still returns it; the new one hears
// OnSelect(true) after the switch. Null just deselects.
void UIEventSystem::setSelectedObject(GameObject* go) {
    if (selected_.get() == go) return;
    if (GameObject* old = selected_.get()) Notify(old, "OnSelect", [](UIEventReceiver& r) { r.OnSelect(false); });
    selected_ = go;
    if (go) Notify(go, "OnSelect", [](UIEventReceiver& r) { r.OnSelect(true); });
}

void UIEventSystem::SetHover(GameObject* go) {
    if (hovered_.get() == go) return;
    if (GameObject* old = hovered_.get()) Notify(old, "OnHover", [](UIEventReceiver& r) { r.OnHover(false); });
    hovered_ = go;
    if (go) Notify(go, "OnHover", [](UIEventReceiver& r) { r.OnHover(true); });
}

void UIEventSystem::Press(TouchState& t, GameObject* hit) {
    t.pressed = hit;
    t.startPosition = t.lastPosition = t.position;
    t.delta = {0, 0};
    t.travel = 0;
    t.dragStarted = false;
    // Set before OnPress goes out, so a handler can choose another mode through currentTouch() for
    // this press alone.
    t.clickNotification = ClickNotification::Always;
    if (hit) Notify(hit, "OnPress", [](UIEventReceiver& r) { r.OnPress(true); });
    setSelectedObject(hit);
}

// A cancelled touch still sends OnPress(false) and, if dragging, OnDragEnd, but no drop or click.
// The raycast follows OnPress(false), so what that handler changes counts in what lies under the
// pointer.
void UIEventSystem::Release(TouchState& t, bool cancelled) {
    GameObject* pressed = t.pressed.get();
    if (pressed) Notify(pressed, "OnPress", [](UIEventReceiver& r) { r.OnPress(false); });
    GameObject* under = Raycast(t.position).object;
    if (t.dragStarted) {
        if (!cancelled && under && pressed && under != pressed)
            Notify(under, "OnDrop", [pressed](UIEventReceiver& r) { r.OnDrop(pressed); });
        if (IsAlive(pressed)) Notify(pressed, "OnDragEnd", [](UIEventReceiver& r) { r.OnDragEnd(); });
    }
    if (!cancelled && pressed && IsAlive(pressed) && under == pressed) {
        const float threshold = t.id < 0 ? mouseClickThreshold : touchClickThreshold;
        // BasedOnDelta measures the straight line from press to release. A finger that goes 50
        // pixels out and comes back to 5 from the start clicks under it (5 <= 40), while Always
        // has by then become None.
        bool click = t.clickNotification == ClickNotification::Always ||
                     (t.clickNotification == ClickNotification::BasedOnDelta && glm::length(t.totalDelta()) <= threshold);
        if (click) Notify(pressed, "OnClick", [](UIEventReceiver& r) { r.OnClick(); });
    }
    t.pressed = nullptr;
}

void UIEventSystem::Process(const PointerEvent& e) {
    using K = PointerEvent::Kind;
    if (e.kind == K::Hover) {
        bool anyMouseDown = false;
        // Mouse pointers have negative ids. While one holds a pressed object, hover stays where
        // the press put it.
        for (auto& [id, t] : touches_)
            if (id < 0 && t.pressed) anyMouseDown = true;
        if (!anyMouseDown) SetHover(Raycast(e.position).object);
        return;
    }
    if (e.kind == K::Scroll) {
        GameObject* target = Raycast(e.position).object;
        if (!target) target = hovered_.get();
        if (target) Notify(target, "OnScroll", [d = e.scrollDelta](UIEventReceiver& r) { r.OnScroll(d); });
        return;
    }
    TouchState& t = touches_[e.id];
    t.id = e.id;
    t.lastPosition = t.position;
    t.position = e.position;
    // A press starts from zero, so the distance from the pointer's last known place does not count
    // as movement.
    t.delta = e.kind == K::Down ? Vector2{0, 0} : e.position - t.lastPosition;
    CurrentTouch scope(&t);
    switch (e.kind) {
        case K::Down: {
            UIHit hit = Raycast(e.position);
            t.current = hit.object;
            if (e.isMouse()) SetHover(hit.object);
            Press(t, hit.object);
            break;
        }
        case K::Move: {
            t.current = Raycast(e.position).object;
            GameObject* pressed = t.pressed.get();
            if (!pressed) break;
            t.travel += glm::length(t.delta);
            const bool mouse = e.isMouse();
            // Mouse moves of 3 and then 2 pixels make 5 > 4 and start the drag, whose first OnDrag
            // carries just the 2. Between 4 and 10 pixels of mouse travel a drag is on and the
            // release can still click.
            if (!t.dragStarted && t.travel > (mouse ? mouseDragThreshold : touchDragThreshold)) {
                t.dragStarted = true;
                Notify(pressed, "OnDragStart", [](UIEventReceiver& r) { r.OnDragStart(); });
            }
            if (t.clickNotification == ClickNotification::Always && t.travel > (mouse ? mouseClickThreshold : touchClickThreshold))
                t.clickNotification = ClickNotification::None;
            if (t.dragStarted && IsAlive(pressed) && t.delta != Vector2{0, 0})
                Notify(pressed, "OnDrag", [d = t.delta](UIEventReceiver& r) { r.OnDrag(d); });
            break;
        }
        case K::Up:
        case K::Cancel:
            Release(t, e.kind == K::Cancel);
            if (e.isMouse() && e.kind == K::Up) SetHover(Raycast(e.position).object);
            touches_.erase(e.id);
            break;
        default: break;
    }
}

}  // namespace eng::ui
