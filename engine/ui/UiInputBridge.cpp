/*
 * Translates the input module's state into toolkit events and keeps the two keyboards' texts
 * equal. Poll first runs SyncKeyboard, then compares the current touches with down_, the fingers
 * that were down after the previous poll, and finally replaces down_ with those still down. That
 * memory lets it add a missing Down, leave out a Move without movement and cancel a finger that
 * disappeared.
 */
#include "engine/ui/UiInputBridge.h"

#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {

TouchScreenKeyboardType EngineType(KeyboardType t) {
    switch (t) {
        case KeyboardType::NamePhonePad:
            return TouchScreenKeyboardType::NamePhonePad;
        case KeyboardType::PhonePad:
        case KeyboardType::NumberPad:
            return TouchScreenKeyboardType::PhonePad;
        default:
            return TouchScreenKeyboardType::Default;
    }
}

}  // namespace

void UiInputBridge::SyncKeyboard() {
    std::shared_ptr<OnScreenKeyboard> open = OnScreenKeyboard::active();
    if (open != toolkitKeyboard_.lock()) {
        // Another keyboard (or none): the engine's follows it.
        if (engineKeyboard_ && engineKeyboard_->active()) engineKeyboard_->Cancel();
        engineKeyboard_.reset();
        toolkitKeyboard_ = open;
        if (!open) return;
        engineKeyboard_ = Input::state().OpenKeyboard(open->text(), EngineType(open->type()));
        // Both sides start from this text, so the first comparison does not take the opening text
        // for typing.
        synced_ = open->text();
    }
    if (!open || !engineKeyboard_) return;
    // Whichever side changed since the last sync gives its text to the other.
    if (engineKeyboard_->text() != synced_)
        open->setText(engineKeyboard_->text());
    else if (open->text() != synced_)
        engineKeyboard_->setText(open->text());
    // Taken after the exchange. If both sides changed since the last sync, the engine's text has
    // won.
    synced_ = open->text();
    // Checked after the texts are exchanged, so the last characters typed reach the toolkit's
    // keyboard before it finishes.
    if (engineKeyboard_->status() != TouchScreenKeyboard::Status::Visible) {
        open->Finish(engineKeyboard_->status() == TouchScreenKeyboard::Status::Canceled);
        // With this gone, later syncs return early until a different toolkit keyboard opens.
        engineKeyboard_.reset();
    }
}

void UiInputBridge::Poll(std::vector<PointerEvent>& out) {
    using K = PointerEvent::Kind;
    SyncKeyboard();
    // Becomes the next down_; fingers that ended are left out of it.
    std::map<int, Vector2> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        const bool known = down_.count(t.fingerId) != 0;
        switch (t.phase) {
            case TouchPhase::Began:
                out.push_back({K::Down, t.fingerId, t.position});
                seen[t.fingerId] = t.position;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger first met in mid-touch gets its Down here, so its later moves have a
                // press before them.
                if (!known) out.push_back({K::Down, t.fingerId, t.position});
                else if (down_[t.fingerId] != t.position) out.push_back({K::Move, t.fingerId, t.position});
                seen[t.fingerId] = t.position;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // An end is passed on only for a finger whose press was recorded in an earlier
                // poll.
                if (known) out.push_back({t.phase == TouchPhase::Ended ? K::Up : K::Cancel, t.fingerId, t.position});
                break;
        }
    }
    // A finger that vanished without an end is let go where it was.
    for (auto& [id, pos] : down_)
        if (!seen.count(id)) {
            // A finger that ended normally is missing from seen as well, so its Up or Cancel is
            // looked for first to avoid a second end.
            bool ended = false;
            for (auto& e : out)
                if (e.id == id && (e.kind == K::Up || e.kind == K::Cancel)) ended = true;
            if (!ended) out.push_back({K::Cancel, id, pos});
        }
    down_ = std::move(seen);
    Vector2 m = Input::mousePosition();
    if (down_.empty() && m != lastMouse_) out.push_back({K::Hover, -1, m});
    // Updated during touches too, so movement made while a finger was down does not show up later
    // as hover.
    lastMouse_ = m;
}

void UiInputBridge::InstallIfInput() {
    auto* ui = UiSystem::Get();
    // Needs both the toolkit and the input module to exist already; otherwise it does nothing.
    if (!ui || !InputModule::Current()) return;
    ui->setOwnedSource(std::make_unique<UiInputBridge>());
}

}  // namespace eng::ui
