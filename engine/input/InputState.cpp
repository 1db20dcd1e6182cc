/*
 * Turns queued key, pointer and text events into one steady picture per frame. BeginFrame clears
 * the last frame's changes, offers each event to Apply and requeues those it refuses, then updates
 * the axes from the resulting held keys. Backspace, return and escape presses go to an open
 * on-screen keyboard instead of the held keys. Held keys, live touches and the pointer map carry
 * over between frames, while typed text and the down and up sets last for one.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"

namespace eng {

InputState::InputState(InputBindings bindings) : bindings_(std::move(bindings)) {}

void InputState::Queue(InputEvent e) {
    queue_.push_back(std::move(e));
}

// Only queues the releases, so keys and touches still read as held until BeginFrame applies them,
// behind whatever was queued earlier.
void InputState::ReleaseAll() {
    for (KeyCode k : held_) Queue(InputEvent::Key(false, k));
    for (auto& [key, a] : pointers_) {
        // ApplyPointer copies a mouse event's position into mouse_, even for a cancel, so the
        // touch's last position is sent rather than the origin.
        const Touch* t = FindTouch(a.finger);
        Queue(
            InputEvent::Pointer(InputEvent::Kind::TouchCancel, key.source, key.pointer, t ? t->position : Vector2{0}));
    }
}

void InputState::BeginFrame(float dt) {
    down_.clear();
    up_.clear();
    changedKeys_.clear();
    typed_.clear();
    // Touches that ended last frame stayed readable until now. Dropping them also frees their
    // finger indices for FreeFinger.
    std::erase_if(touches_, [](const Touch& t) { return !t.isDown(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{0};
    }
    for (auto& [key, a] : pointers_) a.changed = false;

    // Events of a key or pointer that must wait hold back the later ones of the
    // same key or pointer too, so their order survives.
    std::vector<InputEvent> pending;
    // Empties queue_ first, so events that must wait can be pushed back while looping and stay
    // ahead of anything queued later.
    pending.swap(queue_);
    std::set<KeyCode> heldBackKeys;
    std::set<PointerKey> heldBackPointers;
    // Pointers that ended in this frame. Their ended touch still occupies its finger index, so a
    // new press waits a frame and can get the same index. Down, up, down queued together gives a
    // begin in frame 1, an end in frame 2 and a second begin in frame 3.
    std::set<PointerKey> endedNow;
    for (InputEvent& e : pending) {
        bool isKey = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp;
        // Relies on the touch kinds standing next to each other in InputEvent::Kind, from
        // TouchDown to TouchCancel.
        bool isPointer = e.kind >= InputEvent::Kind::TouchDown && e.kind <= InputEvent::Kind::TouchCancel;
        PointerKey pk{e.source, e.pointer};
        if (isKey && heldBackKeys.count(e.key)) {
            queue_.push_back(std::move(e));
            continue;
        }
        if (isPointer &&
            (heldBackPointers.count(pk) || (e.kind == InputEvent::Kind::TouchDown && endedNow.count(pk)))) {
            heldBackPointers.insert(pk);
            queue_.push_back(std::move(e));
            continue;
        }
        // Has to be worked out before Apply, which erases the pointer from the map when the end is
        // accepted.
        bool ended = isPointer && (e.kind == InputEvent::Kind::TouchUp || e.kind == InputEvent::Kind::TouchCancel) &&
                     pointers_.count(pk);
        if (Apply(e)) {
            if (ended && !pointers_.count(pk)) endedNow.insert(pk);
            continue;
        }
        if (isKey) heldBackKeys.insert(e.key);
        if (isPointer) heldBackPointers.insert(pk);
        queue_.push_back(std::move(e));
    }

    // Checked after the events, since a return or escape among them may have closed the keyboard.
    // The hook is called only when the wish changes.
    bool wantText = keyboard() != nullptr;
    if (wantText != textInputOn_) {
        textInputOn_ = wantText;
        if (textInputHook) textInputHook(wantText);
    }
    UpdateAxes(dt);
}

bool InputState::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            return ApplyKey(e);
        case InputEvent::Kind::MouseMove:
            mouse_ = e.position;
            return true;
        case InputEvent::Kind::Text:
            typed_ += e.text;
            if (TouchScreenKeyboard* k = keyboard()) k->Type(e.text);
            return true;
        default:
            return ApplyPointer(e);
    }
}

bool InputState::KeyboardTakes(const InputEvent& e) {
    TouchScreenKeyboard* k = keyboard();
    if (!k || e.kind != InputEvent::Kind::KeyDown) return false;
    switch (e.key) {
        case KeyCode::Backspace:
            k->Backspace();
            break;
        case KeyCode::Return:
            k->Submit();
            break;
        case KeyCode::Escape:
            k->Cancel();
            break;  // the back key closes the keyboard and goes no further
        default:
            return false;
    }
    // Remembers the key so that ApplyKey drops its release as well; the game sees neither the
    // press nor a stray up.
    swallowed_.insert(e.key);
    return true;
}

bool InputState::ApplyKey(const InputEvent& e) {
    KeyCode k = e.key;
    // True means the event is finished with, not that it changed anything. Returning false for a
    // key outside the range would requeue it every frame.
    if (k == KeyCode::None || k >= KeyCode::Count) return true;
    if (e.kind == InputEvent::Kind::KeyDown) {
        // Comes before the auto-repeat check so that repeats of a held backspace keep reaching the
        // keyboard.
        if (KeyboardTakes(e)) return true;
        if (held_.count(k)) return true;  // auto-repeat
        // Not held but already changed means it came up in this frame, so the new press waits.
        // Otherwise the key would be both up and down at once.
        if (changedKeys_.count(k)) return false;
        held_.insert(k);
        down_.insert(k);
        changedKeys_.insert(k);
        return true;
    }
    if (swallowed_.erase(k)) return true;
    if (!held_.count(k)) return true;
    // Held and already changed means it went down in this frame; the release waits so that the
    // press is seen for a whole frame.
    if (changedKeys_.count(k)) return false;
    held_.erase(k);
    up_.insert(k);
    changedKeys_.insert(k);
    return true;
}

bool InputState::ApplyPointer(const InputEvent& e) {
    PointerKey pk{e.source, e.pointer};
    if (e.source == PointerSource::Mouse) mouse_ = e.position;
    auto it = pointers_.find(pk);
    if (e.kind == InputEvent::Kind::TouchDown) {
        if (it != pointers_.end()) return true;  // already down
        if (e.source != PointerSource::Script) touchScreen_ = e.source == PointerSource::Screen;
        Touch t;
        t.fingerId = FreeFinger(e.finger);
        t.position = t.startPosition = e.position;
        t.phase = TouchPhase::Began;
        touches_.push_back(t);
        SortTouches();
        // Maps the reporter's pointer id to the finger index, through which later moves and ups
        // find the touch.
        pointers_[pk] = {t.fingerId, true};
        return true;
    }
    if (it == pointers_.end()) return true;  // a pointer that is not down: nothing to move or lift
    Touch* t = TouchOf(it->second.finger);
    if (!t) {
        pointers_.erase(it);
        return true;
    }
    if (e.kind == InputEvent::Kind::TouchMove) {
        // A move waits behind the begin, so the first frame of a touch shows Began at its start
        // position.
        if (t->phase == TouchPhase::Began) return false;
        if (e.position == t->position) return true;
        // Adds up, so several moves in a frame count as one: from x 10 to 14 to 20 gives a delta
        // of 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
        it->second.changed = true;
        return true;
    }
    // Up or cancel: after the begin or move of this frame has been seen.
    if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Moved) return false;
    if (e.kind == InputEvent::Kind::TouchUp) {
        // A lift can come at a new place, so its last movement is reported with Ended. A cancel
        // keeps the old position and the zero delta set at the start of the frame.
        t->deltaPosition = e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
    } else {
        t->phase = TouchPhase::Canceled;
    }
    // Only the pointer is forgotten here; the touch itself stays in touches_ until the next
    // BeginFrame.
    pointers_.erase(it);
    return true;
}

// Gives the wanted index if it is free, else the lowest free one. With fingers 0 and 2 in the
// list, wanting 5 gives 5, while wanting 2 or -1 gives 1. Touches that ended this frame still
// count as taken.
int InputState::FreeFinger(int wanted) const {
    auto taken = [this](int f) {
        return std::any_of(touches_.begin(), touches_.end(), [f](const Touch& t) { return t.fingerId == f; });
    };
    if (wanted >= 0 && !taken(wanted)) return wanted;
    int f = 0;
    while (taken(f)) ++f;
    return f;
}

Touch* InputState::TouchOf(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void InputState::SortTouches() {
    std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

// The index is a place in the sorted list, not a finger index: with only finger 2 down, its touch
// is at index 0. FindTouch looks up by finger.
const Touch& InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("touch index " + std::to_string(index) + " with " + std::to_string(touchCount()) +
                                " touches");
    return touches_[static_cast<size_t>(index)];
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputState::anyKeyDown() const {
    return !down_.empty() ||
           std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

void InputState::WarnUnknown(const std::string& kind, const std::string& name) const {
    // The kind is part of the key, so a button and an axis of the same unknown name are each
    // reported once.
    if (warned_.insert(kind + ":" + name).second)
        Log::error("input", "no " + kind + " named \"" + name + "\" in the bindings");
}

bool InputState::GetButton(const std::string& name) const {
    const ButtonBinding* b = bindings_.FindButton(name);
    if (!b) {
        WarnUnknown("button", name);
        return false;
    }
    return std::any_of(b->keys.begin(), b->keys.end(), [this](KeyCode k) { return GetKey(k); });
}

// Looks at the keys one by one, so pressing a second key of the button while the first is held
// reports down again.
bool InputState::GetButtonDown(const std::string& name) const {
    const ButtonBinding* b = bindings_.FindButton(name);
    if (!b) {
        WarnUnknown("button", name);
        return false;
    }
    return std::any_of(b->keys.begin(), b->keys.end(), [this](KeyCode k) { return GetKeyDown(k); });
}

bool InputState::GetButtonUp(const std::string& name) const {
    const ButtonBinding* b = bindings_.FindButton(name);
    if (!b) {
        WarnUnknown("button", name);
        return false;
    }
    // Up when a key of it came up and no other of its keys is still held.
    bool anyUp = std::any_of(b->keys.begin(), b->keys.end(), [this](KeyCode k) { return GetKeyUp(k); });
    // With left ctrl and C both held for Crouch, letting go of C alone gives false; letting go of
    // ctrl later gives true.
    return anyUp && !GetButton(name);
}

float InputState::RawAxis(const AxisBinding& a) const {
    float v = 0;
    if (std::any_of(a.positive.begin(), a.positive.end(), [this](KeyCode k) { return GetKey(k); })) v += 1;
    if (std::any_of(a.negative.begin(), a.negative.end(), [this](KeyCode k) { return GetKey(k); })) v -= 1;
    return v;
}

float InputState::GetAxisRaw(const std::string& name) const {
    const AxisBinding* a = bindings_.FindAxis(name);
    if (!a) {
        WarnUnknown("axis", name);
        return 0.0f;
    }
    return RawAxis(*a);
}

float InputState::GetAxis(const std::string& name) const {
    if (!bindings_.FindAxis(name)) {
        WarnUnknown("axis", name);
        return 0.0f;
    }
    // The value was smoothed in BeginFrame, so asking repeatedly within a frame does not advance
    // it. Before the first frame there is no entry and the axis reads 0.
    auto it = axisValues_.find(name);
    return it == axisValues_.end() ? 0.0f : it->second;
}

// Moves each axis toward its raw value by rate times dt, treating a negative dt as 0. At
// sensitivity 3 and dt 0.1 a held positive key gives about 0.3, 0.6, 0.9, then 1; after release,
// gravity 3 gives 0.7 next.
void InputState::UpdateAxes(float dt) {
    dt = std::max(dt, 0.0f);
    for (const AxisBinding& a : bindings_.axes) {
        float& v = axisValues_[a.name];
        float raw = RawAxis(a);
        if (raw != 0) {
            // Opposite signs mean a reversal: at 0.6 with the negative key now held, the value
            // drops to 0 and then reaches -0.3 in the same step, instead of 0.3.
            if (a.snap && v * raw < 0) v = 0;
            // The min and max stop the value at the raw one, so a long frame cannot overshoot it.
            v = raw > v ? std::min(raw, v + a.sensitivity * dt) : std::max(raw, v - a.sensitivity * dt);
        } else {
            v = v > 0 ? std::max(0.0f, v - a.gravity * dt) : std::min(0.0f, v + a.gravity * dt);
        }
    }
}

// The keyboard is shared with the caller, who can still read it after it closes or is replaced
// here. A replaced one is cancelled first if it was still active.
std::shared_ptr<TouchScreenKeyboard> InputState::OpenKeyboard(const std::string& text, TouchScreenKeyboardType type) {
    if (keyboard_ && keyboard_->active()) keyboard_->Cancel();
    keyboard_ = std::make_shared<TouchScreenKeyboard>(text, type);
    // Text input starts at once instead of at the next BeginFrame. When it is already on, the hook
    // is not called again.
    if (!textInputOn_) {
        textInputOn_ = true;
        if (textInputHook) textInputHook(true);
    }
    return keyboard_;
}

}  // namespace eng
