/*
 * Turns calls by object name into pointer events for the toolkit's event system. A click finds the
 * object, takes the screen point at its collider's centre, raycasts there and sends the press and
 * release only when the hit is that very object. Press, Move, Release and Scroll pass their event
 * straight on, with no check of what lies under the point.
 */
#include "engine/ui/UiDriver.h"

#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {
// Written by the Click calls alone: cleared when a found object is about to be clicked, so it is
// empty after a success.
std::string g_error;

UIEventSystem& events() { return UiSystem::Ensure().events(); }
}  // namespace

const std::string& UiDriver::lastError() { return g_error; }

GameObject* UiDriver::FindClickable(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    if (go && go->GetComponent<UICollider>() && go->GetComponent<UICollider>()->enabled()) return go;
    // Find gives the first of that name; look for one that can take touches.
    for (UICollider* c : UICollider::All())
        if (c->gameObject()->name() == name) return c->gameObject();
    // Returned even without a usable collider, so Click can report that instead of a missing name.
    return go;
}

std::optional<Vector2> UiDriver::ScreenPointOf(const GameObject& go) {
    auto* c = go.GetComponent<UICollider>();
    if (!c) return std::nullopt;
    UICamera* cam = UICamera::FindForLayer(go.layer());
    if (!cam) return std::nullopt;
    Vector2 a, b;
    c->LocalBox(a, b);
    // The middle is taken in local space and then transformed, so an off-centre box still gives
    // its own centre.
    Vector2 mid = (a + b) * 0.5f;
    return cam->WorldToScreen(go.transform()->TransformPoint({mid.x, mid.y, 0}));
}

bool UiDriver::Click(const std::string& name) {
    GameObject* go = FindClickable(name);
    if (!go) {
        g_error = "no active object named \"" + name + "\"";
        return false;
    }
    return Click(*go);
}

bool UiDriver::Click(GameObject& go) {
    g_error.clear();
    auto* c = go.GetComponent<UICollider>();
    if (!c || !c->isActiveAndEnabled()) {
        g_error = "\"" + go.name() + "\" has no enabled collider or is inactive";
        return false;
    }
    auto p = ScreenPointOf(go);
    if (!p) {
        g_error = "no UI camera sees layer " + std::to_string(go.layer()) + " of \"" + go.name() + "\"";
        return false;
    }
    // Tested at the same point the press will use, so nothing is sent when another object, even a
    // child, takes the hit.
    UIHit hit = events().Raycast(*p);
    if (hit.object != &go) {
        g_error = "\"" + go.name() + "\" is " + (hit.object ? "covered by \"" + hit.object->name() + "\"" : "not hit (clipped or off screen)");
        return false;
    }
    ClickAt(*p);
    return true;
}

void UiDriver::Press(Vector2 s, int id) { events().Process({PointerEvent::Kind::Down, id, s}); }
void UiDriver::Move(Vector2 s, int id) { events().Process({PointerEvent::Kind::Move, id, s}); }
void UiDriver::Release(Vector2 s, int id) { events().Process({PointerEvent::Kind::Up, id, s}); }

void UiDriver::ClickAt(Vector2 s, int id) {
    Press(s, id);
    Release(s, id);
}

void UiDriver::Drag(Vector2 from, Vector2 to, int steps, int id) {
    Press(from, id);
    // Zero or negative steps become one, which also keeps the division below valid.
    steps = std::max(steps, 1);
    // The last move lands on the target before the release: from 0 to 100 in 4 steps it goes 25,
    // 50, 75, 100.
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)), id);
    Release(to, id);
}

void UiDriver::Scroll(Vector2 s, float delta) { events().Process({PointerEvent::Kind::Scroll, -1, s, delta}); }

std::optional<std::string> UiDriver::LabelText(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    if (!go) return std::nullopt;
    auto* l = go->GetComponent<UILabel>();
    // No label gives nothing, while a label with empty text gives an empty string.
    if (!l) return std::nullopt;
    return l->text;
}

bool UiDriver::IsShown(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    if (!go || !go->activeInHierarchy()) return false;
    auto* w = go->GetComponent<UIWidget>();
    // An active object without a widget counts as shown; with one, the final alpha decides, so a
    // widget faded out through its parents can count as hidden.
    return !w || (w->enabled() && w->finalAlpha() > 0.001f);
}

}  // namespace eng::ui
