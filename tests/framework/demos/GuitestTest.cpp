/*
 * Runs a login form without a window, feeding it taps and typed text, and checks what it draws,
 * what it accepts and what reaches the log. The fixture builds the form from data and steps once,
 * so that a draw list exists before a test begins. Typed text is followed by a frame so that the
 * form can take it in, and results are then read from the form or from the draw list. A last test
 * covers the salted password hashes that the form's settings use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Screen.h"
#include "engine/gui/GuiModule.h"
#include "engine/render/SpriteBatch.h"
#include "framework/demos/guitest.h"
#include "framework/security/PasswordHash.h"

namespace {

using Kind = eng::GuiDrawItem::Kind;

struct GuitestTest : ::testing::Test {
    eng::HeadlessRunner runner;
    eng::LogCapture cap;
    guitest* form = nullptr;

    void SetUp() override {
        // As a scene sets it: the hash, never the password.
        eng::Json node = {{"name", "Login"},
                          {"components",
                           {{{"type", "guitest"},
                             {"expectedUserName", "player"},
                             {"expectedPasswordHash", Qv::Security::PasswordHash::Make("s3cret pass", 1000)}}}}};
        form = eng::ObjectBuilder::BuildNode(node, "login.json", nullptr)->GetComponent<guitest>();
        runner.Step(1);
    }
    // Taps at a top-left pixel.
    void TapAt(float x, float y) { runner.Tap({x, static_cast<float>(eng::Screen::height()) - y}); }
    void Type(const std::string& text) {
        runner.input().TypeText(text);
        runner.Step(1);
    }
    // (20, 20) lies in the name box, (20, 60) in the password box, and the middle of the screen in
    // the button. Nothing here empties the fields, so a test that logs in again has to clear them
    // first.
    void Login(const std::string& name, const std::string& password) {
        TapAt(20, 20);
        Type(name);
        TapAt(20, 60);
        Type(password);
        TapAt(eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f);
    }
    const std::vector<eng::GuiDrawItem>& Drawn() { return runner.engine().GetModule<eng::GuiModule>()->drawList(); }
    // Returns the first match in drawing order, or null if that kind was not drawn. The pointer
    // leads into the module's own list, so fetch it again after a frame has run.
    const eng::GuiDrawItem* Find(Kind kind) {
        for (auto& i : Drawn())
            if (i.kind == kind) return &i;
        return nullptr;
    }
};

TEST_F(GuitestTest, DrawsTheFormAtItsPixelRectangles) {
    ASSERT_EQ(Drawn().size(), 4u);  // no "ok" before a successful check
    EXPECT_EQ(Drawn()[0].rect, (eng::GuiRect{10, 10, 150, 30}));
    EXPECT_EQ(Drawn()[1].rect, (eng::GuiRect{10, 50, 150, 30}));
    EXPECT_EQ(Drawn()[2].rect, (eng::GuiRect{10, 100, 150, 50}));
    ASSERT_EQ(eng::Screen::width(), 1280);
    ASSERT_EQ(eng::Screen::height(), 720);
    // A button of 100 by 100 centred on 1280 by 720: 640 - 50 = 590 and 360 - 50 = 310.
    EXPECT_EQ(Drawn()[3].rect, (eng::GuiRect{590, 310, 100, 100}));
    EXPECT_EQ(Drawn()[3].text, "login");

    // Painted as four boxes (the text area's among them) and the button's text.
    eng::SpriteBatch batch;
    runner.engine().GetModule<eng::GuiModule>()->Paint(batch);
    // Four boxes and one quad for each of the five letters of "login"; the empty fields add no
    // text.
    ASSERT_EQ(batch.quads().size(), 4u + 5u);
    EXPECT_FLOAT_EQ(batch.quads()[0].x0, 10);
    // The batch counts y from the bottom, so a top edge 10 pixels down lies at 720 - 10 = 710.
    EXPECT_FLOAT_EQ(batch.quads()[0].y1, static_cast<float>(eng::Screen::height() - 10));
}

TEST_F(GuitestTest, GoodCredentialsShowOkAndThePasswordNeverShows) {
    Login("player", "s3cret pass");
    EXPECT_TRUE(form->isSuccess);
    const auto* ok = Find(Kind::Label);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text, "ok");
    EXPECT_EQ(ok->rect, (eng::GuiRect{10, 200, 100, 30}));
    EXPECT_EQ(Find(Kind::TextField)->text, "player");
    // One star for each of the 11 characters, the space included.
    EXPECT_EQ(Find(Kind::PasswordField)->text, std::string(11, '*'));
    // The capture was in place before the form was built, so its start-up is covered along with
    // the login.
    for (auto& line : cap.lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
}

TEST_F(GuitestTest, BadCredentialsAreRefused) {
    struct Case {
        const char* name;
        const char* password;
    };
    // In turn: only the first part of the password, a name that differs in case, and nothing at
    // all.
    for (Case c : {Case{"player", "s3cret"}, Case{"Player", "s3cret pass"}, Case{"", ""}}) {
        Login(c.name, c.password);
        EXPECT_FALSE(form->isSuccess) << c.name << " / " << c.password;
        EXPECT_EQ(Find(Kind::Label), nullptr);
        // Clear both fields for the next case.
        TapAt(20, 20);
        form->userName.clear();
        TapAt(20, 60);
        form->password.clear();
        TapAt(600, 700);  // outside: the fields let go
    }
    // A success is lost again with the next failed check.
    Login("player", "s3cret pass");
    EXPECT_TRUE(form->isSuccess);
    TapAt(20, 60);
    // The password no longer matches, so the next check has to take back both isSuccess and the
    // label.
    Type("x");
    TapAt(eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f);
    EXPECT_FALSE(form->isSuccess);
    EXPECT_EQ(Find(Kind::Label), nullptr);
}

TEST_F(GuitestTest, PasswordFieldKeepsAtMost25CharactersAndTheTextAreaKeepsNothing) {
    TapAt(20, 60);
    Type(std::string(30, 'p'));
    EXPECT_EQ(form->password, std::string(25, 'p'));
    TapAt(20, 120);
    Type("notes");
    runner.Step(1);  // the form passes "" again: what was typed is gone
    EXPECT_EQ(Find(Kind::TextArea)->text, "");
    // The text is reset, but the focus stays with the area.
    EXPECT_TRUE(Find(Kind::TextArea)->focused);
}

TEST(GuitestSettingsTest, WithoutSettingsEveryLoginIsRefused) {
    eng::HeadlessRunner runner;
    eng::LogCapture cap;
    auto* form = (new eng::GameObject("Login"))->AddComponent<guitest>();
    runner.Step(1);
    // Empty input would equal an empty expected name, so a plain comparison is not enough to
    // refuse here.
    EXPECT_FALSE(form->CheckCredentials());  // empty name and password against unset settings
    form->expectedUserName = "player";
    // The typed password equals this text exactly, yet it must not pass, because the setting is
    // not a well-formed hash.
    form->expectedPasswordHash = "s3cret pass";  // a password where a hash belongs
    form->userName = "player";
    form->password = "s3cret pass";
    EXPECT_FALSE(form->CheckCredentials());
    EXPECT_EQ(cap.count("login refused on Login"), 1u);  // said once
}

TEST(PasswordHashTest, SaltedHashesVerifyOnlyTheirPassword) {
    std::string a = Qv::Security::PasswordHash::Make("pw", 500);
    std::string b = Qv::Security::PasswordHash::Make("pw", 500);
    EXPECT_NE(a, b);  // fresh salt
    // Verify gets nothing but the stored text and the password, so the salt has to be part of that
    // text.
    EXPECT_TRUE(Qv::Security::PasswordHash::Verify(a, "pw"));
    EXPECT_FALSE(Qv::Security::PasswordHash::Verify(a, "pW"));
    EXPECT_EQ(a.find("pw"), std::string::npos);
    // The entries run from empty and plain text to divided strings with a 0 as the number, with zz
    // where the others have 00, and with another scheme name.
    for (const char* bad : {"", "pw", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$10$zz$00", "md5$1$00$00"})
        EXPECT_FALSE(Qv::Security::PasswordHash::WellFormed(bad)) << bad;
}

}  // namespace
