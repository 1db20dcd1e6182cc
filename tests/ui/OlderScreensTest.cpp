// The older menu screens: each button leads where it should, with the scene
// parameters the next screen reads, and the small shop dialog they share.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "tests/ui/OlderScreensFixture.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/common/UiTree.h"
#include "ui/older/ButtonController.h"
#include "ui/older/CharactorButton.h"

namespace {

using eng::ui::UiDriver;

std::string Sprite(const std::string& name) {
    eng::GameObject* g = UiTree::FindInScene(name);
    auto* s = g ? g->GetComponent<eng::ui::UISprite>() : nullptr;
    return s ? s->spriteName() : "<none>";
}

// The chosen look is a gradient that is green at the top, with red nearly out, and strong in green
// at the bottom too. A label with applyGradient off counts as not chosen whatever its colours. The
// tab and its label must exist, because neither lookup is checked.
bool ChosenColour(const std::string& tab) {
    auto* label = UiTree::FindInScene(tab)->GetComponentInChildren<eng::ui::UILabel>(true);
    return label->applyGradient && label->gradientTop.g > 0.8f && label->gradientTop.r < 0.1f &&
           label->gradientBottom.g > 0.8f;
}

TEST_F(OlderScreensTest, MainMenuOpensTheLevelListAndEndlessMode) {
    Open("Main");
    // Neither button may leave the menu. The two frames give a scene change time to happen before
    // the scene's name is compared.
    Click("Resume_Button");
    Click("Quit_Button");
    run().Step(2);
    EXPECT_EQ(Scene(), "Main");

    Click("Game2_Button");
    ASSERT_TRUE(ArriveAt("EndLess"));
    // The whole object is compared, so an extra key such as "Data" would fail here as well.
    EXPECT_EQ(*Params("Loading"), (eng::Json{{"Scene", "EndLess"}}));

    Open("Main");
    Click("Game_Button");
    ASSERT_TRUE(ArriveAt("GameList"));
    // The entry was written by the endless jump above and is still in place, which shows that the
    // move to "GameList" did not rewrite it. The check therefore depends on that jump having run
    // first.
    EXPECT_EQ(Params("Loading")->at("Scene"), "EndLess");  // straight there, not through "Loading"

    Open("Main");
    Back();
    EXPECT_TRUE(run().engine().quitRequested());
}

TEST_F(OlderScreensTest, ShopDialogTakesEveryClickWhileItIsOpen) {
    Open("Main");
    EXPECT_FALSE(UiDriver::IsShown("Shop_Dialog"));
    // The cash tab is already marked as chosen while the dialog is still hidden, before any tab
    // has been clicked.
    EXPECT_TRUE(ChosenColour("Shop_Pages_Call_Page_Cash_Button"));
    Click("Shop_Button");
    EXPECT_TRUE(UiDriver::IsShown("Close_Button"));

    Click("Shop_Pages_Call_Page_Diamond_Button");
    EXPECT_EQ(Sprite("Shop_Pages_Call_Page_Diamond_Button"), "shop_page_item_on");
    EXPECT_EQ(Sprite("Shop_Pages_Call_Page_Cash_Button"), "shop_page_item_off");
    EXPECT_TRUE(ChosenColour("Shop_Pages_Call_Page_Diamond_Button"));
    EXPECT_FALSE(ChosenColour("Shop_Pages_Call_Page_Cash_Button"));
    Click("Shop_Pages_Call_Page_Diamond_Button");  // the chosen tab again: no change
    EXPECT_EQ(Sprite("Shop_Pages_Call_Page_Diamond_Button"), "shop_page_item_on");

    Click("Game_Button");  // a screen button does nothing while the shop is open
    run().Step(3);
    EXPECT_EQ(Scene(), "Main");

    Click("Close_Button");
    EXPECT_FALSE(UiDriver::IsShown("Close_Button"));
    // The same button that was ignored above now works, so it was the open dialog that held the
    // click back and not a dead button.
    Click("Game_Button");
    EXPECT_TRUE(ArriveAt("GameList"));
}

TEST_F(OlderScreensTest, ScreenWithoutAShopStillWorks) {
    WithoutShop("SceneList");
    Open("SceneList");
    Click("Shop_Button");
    // The missing dialog is reported in the log by its name, and the click ends there: the next
    // click on the same screen still leads back to "Main".
    EXPECT_TRUE(logs.contains("without \"Shop_Dialog\""));
    Click("Back_Button");
    EXPECT_TRUE(ArriveAt("Main"));
}

TEST_F(OlderScreensTest, SceneListHandsTheLevelListTheTableItReads) {
    Open("SceneList");
    Click("scene3_Button");
    ASSERT_TRUE(ArriveAt("GameList"));
    // The button's digit arrives as the number 3, not as text, and the table for the next scene
    // travels inside "Data".
    EXPECT_EQ(*Params("Loading"), (eng::Json{{"Scene", "GameList"}, {"Data", {{"scene_num", 3}}}}));
    // What was wrapped in "Data" for the loading step is stored by itself under the name of the
    // target scene, which is where the level list looks.
    EXPECT_EQ(*Params("GameList"), (eng::Json{{"scene_num", 3}}));
    // The older level list reads it too: its levels are those of scene 3.
    Click("lv_2_Button");
    ASSERT_TRUE(ArriveAt("Character"));
    // The path joins both choices: 3 comes from the stored table and lv_2 from the button's name.
    // It is stored as a plain string, not as an object.
    EXPECT_EQ(*Params("Character"), "Scenes/3/lv_2");

    Open("SceneList");
    Click("Back_Button");
    EXPECT_TRUE(ArriveAt("Main"));
    // The first way out has left the scene, so it is opened again to try the second one, the back
    // key.
    Open("SceneList");
    Back();
    EXPECT_TRUE(ArriveAt("Main"));
}

TEST_F(OlderScreensTest, LevelListButtonsLeadToTheirLevelsAndBack) {
    // One visit to the level list: what is stored before it opens, the clicks made there, and the
    // path that the character screen must receive.
    struct Case {
        const char* what;
        eng::Json stored;  // under "GameList"
        const char* tab;   // clicked first, or null
        const char* level;
        const char* path;
    };
    const Case cases[] = {
        {"no parameters: scene 1", nullptr, nullptr, "lv_1_Button", "Scenes/1/lv_1"},
        {"the table", {{"scene_num", 4}}, nullptr, "lv_2_Button", "Scenes/4/lv_2"},
        {"the older text", "3/", nullptr, "lv_2_Button", "Scenes/3/lv_2"},
        {"a two-digit level", {{"scene_num", 2}}, nullptr, "lv_10_Button", "Scenes/2/lv_10"},
        {"a scene tab", nullptr, "2_Scene_Button", "lv_1_Button", "Scenes/2/lv_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written for every case, the null ones included. Otherwise the parameters left by the
        // case before, such as scene 2 of the two-digit level, would decide which scene the list
        // opens on.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("GameList", c.stored);
        Open("GameList");
        if (c.tab) {
            Click(c.tab);
            EXPECT_EQ(Sprite(c.tab), "scene_group_item_on");
            // With nothing stored the list opens on scene 1, so choosing tab 2 has to switch the
            // first tab off as well as its own on.
            EXPECT_EQ(Sprite("1_Scene_Button"), "scene_group_item_off");
        }
        Click(c.level);
        ASSERT_TRUE(ArriveAt("Character"));
        EXPECT_EQ(*Params("Character"), c.path);
    }

    Open("GameList");
    Click("lvX_Button");  // not a level: nothing happens
    // A few frames pass so that a load started by mistake would show in the scene's name.
    run().Step(3);
    EXPECT_EQ(Scene(), "GameList");
    Click("Back_Button");
    EXPECT_TRUE(ArriveAt("SceneList"));
    Open("GameList");
    Back();
    EXPECT_TRUE(ArriveAt("SceneList"));
}

TEST_F(OlderScreensTest, CharacterSelectionSwitchesModelsAndStartsPlay) {
    // Stored before the scene opens. The same path must come out again under "scene" when play
    // starts at the end of the test.
    Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Character", "Scenes/3/lv_2");
    Open("Character");
    auto* screen = eng::GameObject::Find("UI Root")->GetComponent<CharactorButton>();
    // Both models must be present before the lambda below runs, since it reads them without a
    // check.
    ASSERT_TRUE(screen->characters[0] && screen->characters[1]);
    // One digit for each model, 1 when it is active: "10" means that only the first is shown, "01"
    // only the second. A single string also catches both or neither being shown.
    auto shown = [&] {
        return std::to_string(screen->characters[0]->activeInHierarchy()) +
               std::to_string(screen->characters[1]->activeInHierarchy());
    };
    EXPECT_EQ(shown(), "10");
    Click("Character_Button");  // back from the first: the second
    EXPECT_EQ(shown(), "01");
    Click("Character_Next_Button");  // on from the second: the first
    EXPECT_EQ(shown(), "10");
    Click("Character_Next_Button");
    EXPECT_EQ(shown(), "01");

    // Two presses before the load: the second neither fails nor adds a second entry.
    Click("Start_Button");
    Click("Start_Button");
    ASSERT_TRUE(ArriveAt("Playing"));
    // The level path is passed on unchanged, and the character is the one on show when Start was
    // pressed, here the second model.
    EXPECT_EQ(*Params("Playing"), (eng::Json{{"scene", "Scenes/3/lv_2"}, {"character", "Character/man01"}}));
}

TEST_F(OlderScreensTest, CharacterSelectionGoesBackToTheLevelsScene) {
    struct Case {
        eng::Json stored;  // under "Character"
        int scene;
    };
    // The number after "Scenes/" picks the scene, and the level part may be absent, as in
    // "Scenes/4". Null, a path without the prefix and a prefix with no number after it all fall
    // back to scene 1.
    const Case cases[] = {{"Scenes/3/lv_2", 3}, {nullptr, 1}, {"lv_1", 1}, {"Scenes/", 1}, {"Scenes/4", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Character", c.stored);
        Open("Character");
        Click("Back_Button");
        ASSERT_TRUE(ArriveAt("GameList"));
        EXPECT_EQ(*Params("GameList"), (eng::Json{{"scene_num", c.scene}}));
    }
    Open("Character");
    Back();
    EXPECT_TRUE(ArriveAt("GameList"));
}

// Sets up a controller with four real buttons and drives it by presses at screen points, so the
// tests cover the way from a touch to the input fields.
class ButtonPadTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pad = Child("Pad")->AddComponent<ButtonController>();
        // The centres fall at -300, -100, 100 and 300 in the order of the fields below. With a
        // width of 100 the buttons do not overlap, so a press at one centre belongs to one button.
        float x = -300;
        for (auto* field : {&pad->left, &pad->right, &pad->jump, &pad->crouch}) {
            eng::GameObject* b = Child("Pad" + std::to_string(static_cast<int>(x)), nullptr, {x, 0, 0});
            auto* w = b->AddComponent<eng::ui::UIWidget>();
            w->width = 100;
            w->height = 100;
            b->AddComponent<eng::ui::UICollider>();
            *field = b;
            x += 200;
        }
        // The frame runs after all four fields are set, so the controller is not stepped here with
        // a button missing.
        engine->Step(1);
    }
    // The result is dereferenced unchecked: g must be an object that has a point on the screen.
    eng::Vector2 At(eng::GameObject* g) { return *UiDriver::ScreenPointOf(*g); }
    ButtonController* pad = nullptr;
};

TEST_F(ButtonPadTest, HorizontalInputFollowsTheButtonPressedLast) {
    // The rows form one sequence, each acting on the buttons still held from the rows before it,
    // so they cannot be reordered or run alone.
    struct Step {
        bool right;  // which button
        bool down;
        float v;
    };
    // Right gives 2, the runner's forward value; left gives -1.
    const Step steps[] = {
        {true, true, 2},    // right
        {false, true, -1},  // left while right is held
        {false, false, 2},  // left let go: right again
        {true, false, 0},   // both let go
        {false, true, -1},  // left
        {true, true, 2},    // right while left is held
        {true, false, -1},  // right let go: left again
        {false, false, 0},
    };
    for (const Step& s : steps) {
        eng::GameObject* b = s.right ? pad->right.get() : pad->left.get();
        // Each button keeps its own finger, which lets both be held at once and matches every
        // release to its own press.
        const int finger = s.right ? 1 : 2;
        if (s.down) UiDriver::Press(At(b), finger);
        else UiDriver::Release(At(b), finger);
        // Read with no frame stepped in between: v has to change with the press or release itself.
        EXPECT_EQ(pad->v, s.v) << (s.right ? "right " : "left ") << (s.down ? "down" : "up");
    }

    UiDriver::Press(At(pad->crouch.get()));
    EXPECT_TRUE(pad->inputcrouch);
    UiDriver::Release(At(pad->crouch.get()));
    EXPECT_FALSE(pad->inputcrouch);
    UiDriver::ClickAt(At(pad->jump.get()));
    // The click has both pressed and released the button, yet the jump flag is still set. Crouch,
    // in contrast, lasts only as long as the button is held.
    EXPECT_TRUE(pad->inputjump);
}

}  // namespace
