#pragma once
// The UI step of immediate-mode widgets: reads this frame's touches, calls OnGUI of
// every GuiBehaviour, keeps what they drew (tests read the list) and paints it into
// the render module's 2D batch, on top of the widget toolkit's (boxes in plain
// colour, text in the resource font "Fonts/DejaVuSans").
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/gui/GuiDrawItem.h"

namespace eng {

class Engine;
class Font;
class SpriteBatch;
class TouchScreenKeyboard;

class GuiModule : public EngineModule {
public:
    // Adds the module unless the engine has one.
    static GuiModule* Install(Engine& engine);

    const char* moduleName() const override { return "gui"; }
    int order() const override { return 100; }  // after the widget toolkit's UI step
    void UpdateUi(float dt) override;

    const std::vector<GuiDrawItem>& drawList() const { return drawn_; }
    // This frame's widgets as quads, screen pixels with y up.
    void Paint(SpriteBatch& batch);

    // ---- used by the widgets during OnGUI ----
    struct Press {
        float x, y;  // top-left pixels
        bool began;  // else ended, having begun at (startX, startY)
        float startX, startY;
    };
    static GuiModule* Active();
    int NextId() { return nextId_++; }
    const std::vector<Press>& presses() const { return presses_; }
    void Draw(GuiDrawItem item) { drawn_.push_back(std::move(item)); }
    void NoteTextWidget(bool hit) { anyTextHit_ = anyTextHit_ || hit; }
    int focus() const { return focus_; }
    // Focuses widget id with text in a new keyboard.
    void Focus(int id, const std::string& text);
    // What the focused widget returned last; a caller that passes something else
    // has changed the text, and the keyboard takes that over.
    const std::string& focusedValue() const { return focusedValue_; }
    void setFocusedValue(std::string v) { focusedValue_ = std::move(v); }
    TouchScreenKeyboard* keyboard() const;

private:
    std::vector<GuiDrawItem> drawn_;
    std::vector<Press> presses_;
    std::shared_ptr<Font> font_;
    bool fontTried_ = false;
    int nextId_ = 0;
    int focus_ = -1;
    std::string focusedValue_;
    bool anyTextHit_ = false;
    std::shared_ptr<TouchScreenKeyboard> keyboard_;
};

}  // namespace eng
