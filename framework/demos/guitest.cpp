/*
 * Draws a login form and checks what was typed against the scene's settings. Start empties the
 * inputs, each OnGUI call passes them through the widgets and stores what comes back, and a click
 * on the button runs CheckCredentials, whose result decides whether "ok" is drawn.
 */
#include "framework/demos/guitest.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/gui/Gui.h"
#include "framework/security/PasswordHash.h"

ENG_REGISTER(guitest) {
    ENG_FIELD(texture);
    ENG_FIELD(userName);
    ENG_FIELD(isSuccess);
    ENG_FIELD(expectedUserName);
    ENG_FIELD(expectedPasswordHash);
}

void guitest::Start() {
    userName.clear();
    password.clear();
}

void guitest::OnGUI() {
    userName = eng::Gui::TextField({10, 10, 150, 30}, userName);
    password = eng::Gui::PasswordField({10, 50, 150, 30}, password, '*', 25);
    eng::Gui::TextArea({10, 100, 150, 50}, "");
    // Half of the button's size is taken off to centre it: an 800 by 600 screen puts its corner at
    // 350, 250.
    const eng::GuiRect login{eng::Screen::width() / 2 - 50, eng::Screen::height() / 2 - 50, 100, 100};
    if (eng::Gui::Button(login, "login")) isSuccess = CheckCredentials();
    if (isSuccess) eng::Gui::Label({10, 200, 100, 30}, "ok");
}

bool guitest::CheckCredentials() {
    const bool configured = !expectedUserName.empty() && Qv::Security::PasswordHash::WellFormed(expectedPasswordHash);
    if (!configured) {
        // OnGUI can get here on every click, so the flag limits the message to one per component.
        if (!warned_) {
            warned_ = true;
            eng::Log::error("guitest", "login refused on " + gameObject()->name() +
                                           ": set expectedUserName and expectedPasswordHash (a hash made with "
                                           "PasswordHash::Make, not a password)");
        }
        return false;
    }
    if (userName != expectedUserName) return false;
    return Qv::Security::PasswordHash::Verify(expectedPasswordHash, password);
}

void guitest::OnDestroy() {
    // clear() need not overwrite the characters it drops, so they are zeroed first.
    std::fill(password.begin(), password.end(), '\0');
    password.clear();
}
