#pragma once
// Immediate-mode widgets at pixel rectangles (top-left origin), for use inside
// GuiBehaviour::OnGUI. Each call draws its widget this frame and answers from this
// frame's input:
//   - a touch (or the mouse's button) that begins inside a text widget gives it the
//     keyboard focus and opens the on-screen keyboard on its text; one that begins
//     outside every text widget takes the focus away;
//   - the focused widget returns the keyboard's text, cut to maxLength characters
//     (-1: no limit); a caller that passes other text than the widget returned last
//     (a constant, a cleared field) puts that text in the keyboard; Return or Escape
//     ends the editing;
//   - a button returns true in the frame a touch that began inside it ends inside it.
// Widgets are told apart by the order of the calls, as in any immediate-mode GUI.
#include <string>

#include "engine/gui/GuiRect.h"

namespace eng {

class Gui {
public:
    static std::string TextField(const GuiRect& rect, const std::string& text, int maxLength = -1);
    // Shows mask once per character, never the text.
    static std::string PasswordField(const GuiRect& rect, const std::string& password, char mask, int maxLength = -1);
    static std::string TextArea(const GuiRect& rect, const std::string& text);
    static bool Button(const GuiRect& rect, const std::string& text);
    static void Label(const GuiRect& rect, const std::string& text);

    // Whether a widget call is valid now (inside OnGUI).
    static bool inGui();
};

}  // namespace eng
