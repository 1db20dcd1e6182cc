#pragma once
// One widget as drawn this frame: the renderer paints the box and the text. A
// password field's text is already masked here; the clear text never leaves the
// widget call.
#include <string>

#include "engine/gui/GuiRect.h"

namespace eng {

struct GuiDrawItem {
    enum class Kind { TextField, PasswordField, TextArea, Button, Label };
    Kind kind = Kind::Label;
    GuiRect rect;
    std::string text;
    bool focused = false;  // the field being typed into
};

}  // namespace eng
