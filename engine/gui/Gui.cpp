/*
 * Turns each widget call into an id, a hit test against the frame's presses and one draw item, all
 * kept by the active GuiModule. The three text widgets go through Edit, which also moves the focus
 * and keeps the caller's text and the on-screen keyboard's text in step. Button and Label need no
 * such state and talk to the module directly.
 */
#include "engine/gui/Gui.h"

#include <stdexcept>

#include "engine/gui/GuiModule.h"
#include "engine/input/TouchScreenKeyboard.h"

namespace eng {
namespace {

GuiModule& Module() {
    GuiModule* m = GuiModule::Active();
    if (!m) throw std::logic_error("Gui widgets are drawn only inside OnGUI");
    return *m;
}

// Counts every byte except UTF-8 continuation bytes (binary 10xxxxxx), so "é", two bytes long,
// counts as one character.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first max characters (whole UTF-8 sequences).
std::string Cut(const std::string& s, int max) {
    if (max < 0) return s;
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the first byte of character max + 1, so no sequence is split: "aéb" with
            // max 2 returns the three bytes of "aé".
            if (n == static_cast<size_t>(max)) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

// Focus, typing and drawing shared by the three text widgets.
std::string Edit(GuiDrawItem::Kind kind, const GuiRect& rect, const std::string& text, int maxLength, char mask) {
    GuiModule& m = Module();
    const int id = m.NextId();
    bool hit = false;
    for (const auto& p : m.presses())
        if (p.began && rect.Contains(p.x, p.y)) hit = true;
    m.NoteTextWidget(hit);
    std::string value = text;
    // A press on the field that already has the focus is skipped, since Focus would open a new
    // keyboard.
    if (hit && m.focus() != id) m.Focus(id, Cut(text, maxLength));
    const bool focused = m.focus() == id;
    if (focused) {
        if (TouchScreenKeyboard* k = m.keyboard()) {
            // The caller's change must reach the keyboard before its text is read below. If the
            // field returned "abc" and the caller now passes "", the keyboard is emptied first and
            // "abc" does not come back.
            if (text != m.focusedValue()) k->setText(Cut(text, maxLength));
            value = Cut(k->text(), maxLength);
            // Cut only ever returns a prefix, so comparing sizes is enough to tell whether
            // something was removed.
            if (value.size() != k->text().size()) k->setText(value);
            m.setFocusedValue(value);
        }
    }
    GuiDrawItem item{kind, rect, mask ? std::string(CodePoints(value), mask) : value, focused};
    m.Draw(std::move(item));
    return value;
}

}  // namespace

bool Gui::inGui() { return GuiModule::Active() != nullptr; }

std::string Gui::TextField(const GuiRect& rect, const std::string& text, int maxLength) {
    return Edit(GuiDrawItem::Kind::TextField, rect, text, maxLength, 0);
}

std::string Gui::PasswordField(const GuiRect& rect, const std::string& password, char mask, int maxLength) {
    return Edit(GuiDrawItem::Kind::PasswordField, rect, password, maxLength, mask ? mask : '*');
}

std::string Gui::TextArea(const GuiRect& rect, const std::string& text) {
    return Edit(GuiDrawItem::Kind::TextArea, rect, text, -1, 0);
}

bool Gui::Button(const GuiRect& rect, const std::string& text) {
    GuiModule& m = Module();
    // The id is unused here but must be taken, because it holds this widget's place in the call
    // order that text fields are recognised by.
    m.NextId();
    bool clicked = false;
    for (const auto& p : m.presses())
        if (!p.began && rect.Contains(p.x, p.y) && rect.Contains(p.startX, p.startY)) clicked = true;
    m.Draw({GuiDrawItem::Kind::Button, rect, text, false});
    return clicked;
}

void Gui::Label(const GuiRect& rect, const std::string& text) {
    GuiModule& m = Module();
    m.NextId();
    m.Draw({GuiDrawItem::Kind::Label, rect, text, false});
}

}  // namespace eng
