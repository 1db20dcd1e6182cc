/*
 * Runs the input step of a frame in a fixed order: SDL and scripted events are queued, the state
 * takes them in, and then each enabled gesture component processes the resulting touches. Gesture
 * components join and leave the list themselves, and the module holds only Refs that can turn
 * null.
 */
#include "engine/input/InputModule.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/FingerGestures.h"

namespace eng {

InputModule::InputModule(bool pumpSdlEvents) {
    if (pumpSdlEvents) {
        pump_ = std::make_unique<SdlEventPump>();
        // Lets the state switch SDL text input without knowing the pump. Headless modules leave
        // the hook empty, and the state checks for that.
        state_.textInputHook = [this](bool on) { pump_->SetTextInput(on); };
        pump_->SetTextInput(false);  // SDL starts with text input on; only an open keyboard wants it
    }
}

InputModule::~InputModule() = default;

InputModule* InputModule::Install(Engine& engine) {
    if (auto* existing = engine.GetModule<InputModule>()) return existing;
    return static_cast<InputModule*>(engine.AddModule(std::make_unique<InputModule>(!engine.headless())));
}

InputModule* InputModule::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<InputModule>() : nullptr;
}

void InputModule::FrameBegin() {
    if (pump_) pump_->Pump(state_);
    script_.Feed(Time::unscaledTime());
    state_.BeginFrame(Time::unscaledDeltaTime());
    std::erase_if(gestures_, [](const Ref<FingerGestures>& g) { return !g; });
    // Listeners may enable, disable or destroy gesture components, which edits gestures_ during
    // the loop. The copy keeps the iteration valid, and the check below skips those that have gone
    // or been disabled since.
    std::vector<Ref<FingerGestures>> snapshot = gestures_;
    for (auto& g : snapshot) {
        if (!g || !g->isActiveAndEnabled()) continue;
        FingerGestures* c = g.get();
        Engine::Guard(c, "finger events", [&] { c->recognizer().Process(state_.touches()); });
    }
}

void InputModule::Add(FingerGestures* g) {
    // A second Add of the same component is ignored, so it never hears a frame twice.
    if (std::none_of(gestures_.begin(), gestures_.end(), [g](const Ref<FingerGestures>& r) { return r.get() == g; }))
        gestures_.emplace_back(g);
}

void InputModule::Remove(FingerGestures* g) {
    std::erase_if(gestures_, [g](const Ref<FingerGestures>& r) { return !r || r.get() == g; });
}

FingerGestures* InputModule::firstGestures() const {
    for (auto& g : gestures_)
        if (g && g->isActiveAndEnabled()) return g.get();
    return nullptr;
}

}  // namespace eng
