/*
 * Runs one immediate-mode pass per UI step: touches become presses, the behaviours' OnGUI calls
 * fill the draw list, and Paint turns that list into quads and text. Focus, the keyboard and the
 * last returned text outlive the frame, while presses, draw items and widget ids start afresh.
 * Active is non-null only during the OnGUI loop, which is how widget calls made elsewhere are
 * detected.
 */
#include "engine/gui/GuiModule.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteBatch.h"

namespace eng {
namespace {
GuiModule* g_active = nullptr;  // set while OnGUI runs
}

GuiModule* GuiModule::Install(Engine& engine) {
    if (auto* m = engine.GetModule<GuiModule>()) return m;
    return static_cast<GuiModule*>(engine.AddModule(std::make_unique<GuiModule>()));
}

GuiModule* GuiModule::Active() { return g_active; }

// A keyboard whose editing has ended counts as none, so callers need only a null check.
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
    // Touches are measured from the bottom and widgets from the top, so y is flipped: on a screen
    // 600 high, a touch at y 590 becomes 10.
    const float h = static_cast<float>(Screen::height());
    for (const Touch& t : Input::state().touches()) {
        if (t.phase == TouchPhase::Began)
            presses_.push_back({t.position.x, h - t.position.y, true, t.position.x, h - t.position.y});
        else if (t.phase == TouchPhase::Ended)
            presses_.push_back({t.position.x, h - t.position.y, false, t.startPosition.x, h - t.startPosition.y});
    }
    // Editing ended on the keyboard (Return, Escape): the field lets go.
    if (focus_ >= 0 && !keyboard()) focus_ = -1;

    // Ids restart at 0 each frame, so a field keeps its focus only while the same number of widget
    // calls comes before it.
    nextId_ = 0;
    anyTextHit_ = false;
    g_active = this;
    // Each entry is checked just before its call, because an earlier OnGUI may have destroyed or
    // disabled a later behaviour.
    for (Ref<GuiBehaviour>& ref : GuiBehaviour::All()) {
        GuiBehaviour* b = ref.get();
        if (!b || b->destroyPending() || !b->isActiveAndEnabled()) continue;
        Engine::Guard(b, "OnGUI", [b] { b->OnGUI(); });
    }
    g_active = nullptr;

    // This has to wait until every OnGUI has run, as only then is it known that no text widget was
    // hit by a new press.
    bool began = false;
    for (const Press& p : presses_) began = began || p.began;
    if (began && !anyTextHit_ && focus_ >= 0) {
        focus_ = -1;
        if (keyboard_ && keyboard_->active()) keyboard_->Cancel();
    }
    if (RenderModule* render = RenderModule::current(); render && !drawn_.empty()) Paint(render->sprites());
}

void GuiModule::Paint(SpriteBatch& batch) {
    // The load is tried once, so a missing font is logged a single time and not every frame.
    if (!fontTried_) {
        fontTried_ = true;
        font_ = Resources::Load<Font>("Fonts/DejaVuSans");
        if (!font_) Log::error("gui", "no font Fonts/DejaVuSans: widgets draw without text");
    }
    constexpr float kTextHeight = 16;
    const float screenHeight = static_cast<float>(Screen::height());
    for (const GuiDrawItem& item : drawn_) {
        // Converts the top-left rectangle to its bottom edge with y up: on a screen 600 high, y 10
        // and height 30 give 600 - 40 = 560.
        const Rect box{static_cast<float>(item.rect.x), screenHeight - static_cast<float>(item.rect.y + item.rect.height),
                       static_cast<float>(item.rect.width), static_cast<float>(item.rect.height)};
        switch (item.kind) {
            case GuiDrawItem::Kind::Label: break;
            case GuiDrawItem::Kind::Button: batch.Draw(nullptr, box, {}, {0.35f, 0.35f, 0.4f, 0.9f}); break;
            default:
                batch.Draw(nullptr, box, {}, item.focused ? Color{0.25f, 0.25f, 0.3f, 0.9f} : Color{0.1f, 0.1f, 0.12f, 0.85f});
                break;
        }
        if (!font_ || item.text.empty()) continue;
        // Buttons centre their text; fields and labels start at the left, text areas at the top.
        float x = box.x + 4;
        // Centres a 16-pixel line and lifts the baseline by a quarter of it for descenders: a box
        // at 560 with height 30 gives 560 + 7 + 4 = 571.
        float baseline = box.y + (box.height - kTextHeight) / 2 + kTextHeight * 0.25f;
        if (item.kind == GuiDrawItem::Kind::Button) x = box.x + (box.width - font_->measure(item.text, kTextHeight)) / 2;
        if (item.kind == GuiDrawItem::Kind::TextArea) baseline = box.yMax() - 4 - kTextHeight;
        batch.DrawText(*font_, item.text, x, baseline, kTextHeight);
    }
}

}  // namespace eng
