#pragma once
// Demonstration login form drawn with the immediate-mode widgets: a user-name
// field, a masked password field (at most 25 characters), a text area that keeps
// nothing, a "login" button in the middle of the screen, and an "ok" label shown
// while the last check succeeded.
//
// The expected credentials are settings of the scene: expectedUserName, and
// expectedPasswordHash, a hash made with Qv::Security::PasswordHash::Make (never
// the password itself). They have no built-in value: until both are set every
// login is refused. The typed password is not a saved field and is never logged.
#include <memory>
#include <string>

#include "engine/gui/GuiBehaviour.h"
#include "engine/render/Texture2D.h"

class guitest : public eng::GuiBehaviour {
    ENG_OBJECT(guitest, eng::GuiBehaviour)

    std::shared_ptr<eng::Texture2D> texture;  // set in the scene; not used
    std::string userName;
    std::string password;
    // The result of the last click on "login".
    bool isSuccess = false;

    std::string expectedUserName;
    std::string expectedPasswordHash;

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

    // The check the button runs: the user name exactly, then the password.
    bool CheckCredentials();

private:
    bool warned_ = false;
};
