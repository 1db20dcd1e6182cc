/*
 * Plays toasts one after another from a queue. Events from the bus are copied into the queue,
 * Update starts a routine for a head that is not yet on screen, and that routine shows it, waits
 * and hides it. Hiding also removes it from the queue, which lets the next head start.
 */
#include "ui/lists/UIToaster.h"

#include <algorithm>
#include <exception>

#include "framework/Dev.h"
#include "framework/events/EventManager.h"

ENG_REGISTER(Qv::UI::UIToaster) { ENG_FIELD(showTime); }

namespace Qv::UI {

namespace {

// Registering and unregistering both build their listener here, so they name the same object and
// method.
Qv::Events::Listener<UIToaster::UIToastEvent> ListenerOf(UIToaster* t) {
    return Qv::Events::Listener<UIToaster::UIToastEvent>(t, &UIToaster::OnToastEvent);
}

}  // namespace

void UIToaster::Start() {
    Qv::Events::EventManager::Instance().Register(ListenerOf(this));
    registered_ = true;
}

void UIToaster::OnDestroy() {
    if (registered_) Qv::Events::EventManager::Instance().Unregister(ListenerOf(this));
    registered_ = false;
}

void UIToaster::OnToastEvent(UIToastEvent& e) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    auto toast = std::make_shared<UIToastEvent>(e);
    switch (e.toastType) {
    case UIToastType::Now:
        // Hiding comes first, so the old toast has left the queue before the new one becomes its
        // head.
        if (uiToastEvent) Hide(uiToastEvent);
        uiToastEvents.insert(uiToastEvents.begin(), toast);
        break;
    case UIToastType::Queue:
        uiToastEvents.push_back(toast);
        break;
    default:
        Dev::Log::D("UIToaster: a toast of unknown type " + std::to_string(static_cast<int>(e.toastType)) + " is ignored");
        break;
    }
}

void UIToaster::Update() {
    if (uiToastEvents.empty()) return;
    Toast head = uiToastEvents.front();
    // Compared by pointer, so two posts with equal text are still two toasts.
    if (head != uiToastEvent) StartRoutine(Process(head));
}

eng::Routine UIToaster::Process(Toast toast) {
    Show(toast);
    co_yield eng::WaitSeconds{showTime};
    Hide(toast);
}

void UIToaster::Show(Toast toast) {
    uiToastEvent = toast;
    try {
        OnShow(*toast);
    } catch (const std::exception& e) {
        Dev::Log::D(std::string("UIToaster: OnShow failed: ") + e.what());
    }
}

// By value: the toast on screen is passed in from the field that this clears.
void UIToaster::Hide(Toast toast) {
    if (!toast) return;
    // OnToastEvent already holds this lock when it calls Hide, hence the recursive mutex.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const bool queued = std::find(uiToastEvents.begin(), uiToastEvents.end(), toast) != uiToastEvents.end();
    if (!queued && toast != uiToastEvent) return;
    try {
        OnHide(*toast);
    } catch (const std::exception& e) {
        Dev::Log::D(std::string("UIToaster: OnHide failed: ") + e.what());
    }
    // Reached even when OnHide threw; otherwise the same head would block the queue.
    if (uiToastEvent == toast) uiToastEvent.reset();
    std::erase(uiToastEvents, toast);
}

}  // namespace Qv::UI
