#include "engine/gui/GuiModule.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/input/Input.h"

namespace eng {
namespace {
GuiModule* g_active = nullptr;  // set while OnGUI runs
}

GuiModule* GuiModule::Install(Engine& engine) {
    if (auto* m = engine.GetModule<GuiModule>()) return m;
    return static_cast<GuiModule*>(engine.AddModule(std::make_unique<GuiModule>()));
}

GuiModule* GuiModule::Active() { return g_active; }

TouchScreenKeyboard* GuiModule::keyboard() const {
    return keyboard_ && keyboard_->active() ? keyboard_.get() : nullptr;
}

void GuiModule::Focus(int id, const std::string& text) {
    focus_ = id;
    focusedValue_ = text;
    keyboard_ = Input::state().OpenKeyboard(text, TouchScreenKeyboardType::Default);
}

void GuiModule::UpdateUi(float) {
    drawn_.clear();
    presses_.clear();
    const float h = static_cast<float>(Screen::height());
    for (const Touch& t : Input::state().touches()) {
        if (t.phase == TouchPhase::Began)
            presses_.push_back({t.position.x, h - t.position.y, true, t.position.x, h - t.position.y});
        else if (t.phase == TouchPhase::Ended)
            presses_.push_back({t.position.x, h - t.position.y, false, t.startPosition.x, h - t.startPosition.y});
    }
    // Editing ended on the keyboard (Return, Escape): the field lets go.
    if (focus_ >= 0 && !keyboard()) focus_ = -1;

    nextId_ = 0;
    anyTextHit_ = false;
    g_active = this;
    for (Ref<GuiBehaviour>& ref : GuiBehaviour::All()) {
        GuiBehaviour* b = ref.get();
        if (!b || b->destroyPending() || !b->isActiveAndEnabled()) continue;
        Engine::Guard(b, "OnGUI", [b] { b->OnGUI(); });
    }
    g_active = nullptr;

    bool began = false;
    for (const Press& p : presses_) began = began || p.began;
    if (began && !anyTextHit_ && focus_ >= 0) {
        focus_ = -1;
        if (keyboard_ && keyboard_->active()) keyboard_->Cancel();
    }
}

void GuiModule::Render() {
    if (painter_) painter_(drawn_);
}

}  // namespace eng
