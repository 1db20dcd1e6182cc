// The whole road of a level through the game's own scenes, headless: the splash,
// the main page, the scene chooser and level list, the character screen (buying
// a runner and a cloth, no energy, an unowned choice), the level, the checkout,
// "Next" into the following level and "Back" to the level list; with the
// profile's stored keys checked along the way. Then the same road on the low tier.
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "profile/info/Level.h"
#include "tests/ui/HudFixture.h"

using Corvel::Constant::MyEnvironment;

namespace {

class RoadTest : public HudTest {
protected:
    void SetUp() override {
        realContent_ = true;
        HudTest::SetUp();
        // The table lives for the process: nothing asked of the level list yet.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("GameList", nullptr);
    }
    bool Reaches(const std::string& scene, int frames = 60) {
        return run().StepUntil([&] { return run().activeSceneName() == scene; }, frames);
    }
    static eng::GameObject* At(const std::string& path) { return eng::GameObject::Find(path); }
    void Tap(const std::string& name) {
        Click(name);
        run().Step(1);
    }
    void TapAt(const std::string& path) {
        eng::GameObject* g = At(path);
        ASSERT_TRUE(g) << path;
        EXPECT_TRUE(eng::ui::UiDriver::Click(*g)) << path << ": " << eng::ui::UiDriver::lastError();
        run().Step(1);
    }
    static std::string Tile(int lv) { return "Scenes Root/Panels/Scene1/lv_0" + std::to_string(lv); }

    // Splash, then the main page, then on into the level list.
    // A player past the tutorial, so "level" leads to the level list.
    void ToLevelList(int w = 1280, int h = 720) {
        env().NoviceguidanceFinish();
        Open("Splash", w, h);
        ASSERT_TRUE(Reaches("Main", 80)) << "the splash and the first loading screen end on the main page";
        run().Step(2);
        // The day's reward greets a player first.
        if (Shown("DateAwardPage")) Tap("DateAwardPage_Quit");
        Tap("level");
        ASSERT_TRUE(Reaches("GameList", 80));
        run().Step(5);
    }
    void WinLevel() {
        ASSERT_TRUE(game()) << run().activeSceneName();
        Touch();
        run().StepSeconds(3);
        RunToFinish();
        run().StepSeconds(2);
        ASSERT_TRUE(eng::ui::UiDriver::IsShown("CheckoutPage"));
    }
};

TEST_F(RoadTest, HighTier) {
    env().setCash(9000);
    ToLevelList();
    EXPECT_EQ(env().Scene(), 1);
    // The scene chooser: a swipe shows scene 2 (locked: no tile opens), the arrow brings scene 1 back.
    eng::ui::UiDriver::Press({900, 300});
    run().Step(1);
    for (int i = 1; i <= 10; ++i) {
        eng::ui::UiDriver::Move({900 - i * 50.0f, 300});
        run().Step(1);
    }
    eng::ui::UiDriver::Release({400, 300});
    run().Step(6);
    EXPECT_EQ(env().Scene(), 2);
    EXPECT_EQ(stored("Scene_Num").value_or(""), "2");
    Tap("left");
    run().Step(6);
    EXPECT_EQ(env().Scene(), 1);

    // Level 1-1 is open from the start.
    TapAt(Tile(1) + "/gogogo");
    EXPECT_EQ(loadingTarget(), "Character");
    ASSERT_TRUE(Reaches("Character", 80));
    run().Step(1);

    // Buying the second runner and a cloth of his from their cards.
    TapAt("UI_Character/Cards/CharacterPage/CharacterCard2/buy_chararcter");
    Tap("fast_buy_yes");
    EXPECT_EQ(env().Character(), 2);
    EXPECT_EQ(env().Cash(), 3000);
    EXPECT_EQ(stored("cash").value_or(""), "3000");
    EXPECT_EQ(stored("char_2have").value_or(""), "1");
    EXPECT_EQ(stored("character_num").value_or(""), "2");
    TapAt("UI_Character/Cards/Tabs/Toggle_Cloth/off");
    TapAt("UI_Character/Cards/ClothPage/ClothCard3/buy_cloth");
    Tap("fast_buy_yes");
    EXPECT_EQ(env().Cloth(), 3);
    EXPECT_EQ(env().Cash(), 0);
    EXPECT_EQ(stored("cloth_2_3have").value_or(""), "1");
    EXPECT_EQ(stored("jilu:clothes_2").value_or(""), "3");

    // No energy: "next" opens the energy shop; ten diamonds fill it up.
    env().setPower(0);
    Tap("next");
    EXPECT_TRUE(Shown("EnergyPage"));
    EXPECT_EQ(loadingTarget(), "Character");
    Tap("shop_buy_power");
    EXPECT_EQ(env().Power(), env().Max_power());
    EXPECT_EQ(env().Diamond(), 0);
    Tap("shop_quit");
    const int power = env().Power();
    Tap("next");
    EXPECT_EQ(env().Power(), power - 1);
    EXPECT_EQ(stored("power").value_or(""), std::to_string(power - 1));
    EXPECT_EQ(loadingTarget(), "Playing");
    ASSERT_TRUE(Reaches("Playing", 80));
    run().Step(1);

    WinLevel();
    EXPECT_EQ(stored("level_1_1complete").value_or(""), "1");
    EXPECT_EQ(stored("level_1_2have").value_or(""), "1");
    Tap("Checkout_Next");
    EXPECT_EQ(env().Lv(), 2);
    EXPECT_EQ(env().Power(), power - 2);
    ASSERT_TRUE(Reaches("Playing", 80));
    run().Step(1);
    EXPECT_EQ(env().Lv(), 2);

    WinLevel();
    Tap("Checkout_Back");
    ASSERT_TRUE(Reaches("GameList", 80));
    run().Step(5);
    EXPECT_FALSE(At(Tile(3))->transform()->Find("locked")->gameObject()->activeSelf()) << "won levels open the next";

    // An unowned cloth chosen: "next" offers it; declining plays in the first cloth.
    TapAt(Tile(3) + "/gogogo");
    ASSERT_TRUE(Reaches("Character", 80));
    run().Step(1);
    TapAt("UI_Character/Cards/Tabs/Toggle_Cloth/off");
    TapAt("UI_Character/Cards/ClothPage/ClothCard2");
    const int before = env().Power();
    Tap("next");
    EXPECT_TRUE(Shown("FastBuy"));
    Tap("fast_buy_yes");  // 8000 coins: too dear, the coin shop opens
    EXPECT_TRUE(Shown("CoinPage"));
    Tap("shop_quit");
    Tap("fast_buy_no");
    EXPECT_EQ(env().Cloth(), 1);
    EXPECT_EQ(env().Character(), 2);
    EXPECT_EQ(env().Power(), before);
    EXPECT_EQ(loadingTarget(), "Playing");
    ASSERT_TRUE(Reaches("Playing", 80));
}

// The low tier has no checkout: a win goes straight on into the next level, and
// the pause page's "Quit" goes back to the level list.
TEST_F(RoadTest, LowTier) {
    host->answer("getAndroidVersion", int32_t{11});
    ToLevelList(800, 480);
    ASSERT_FALSE(SysInfoManager::SysLevelHigh());
    const int power = env().Power();
    TapAt(Tile(1) + "/gogogo");
    EXPECT_EQ(loadingTarget(), "Playing_low");
    ASSERT_TRUE(Reaches("Playing_low", 80));
    run().Step(1);
    EXPECT_EQ(env().Power(), power) << "the low tier goes straight into play";
    ASSERT_TRUE(game());
    Touch();
    run().StepSeconds(3);
    RunToFinish();
    EXPECT_EQ(stored("level_1_1complete").value_or(""), "1");
    EXPECT_EQ(loadingTarget(), "Playing_low");
    EXPECT_EQ(env().Lv(), 2);
    ASSERT_TRUE(Reaches("Loading", 4));
    ASSERT_TRUE(Reaches("Playing_low", 80));
    run().Step(1);
    Tap("Pause");
    Tap("Quit");
    ASSERT_TRUE(Reaches("GameList", 80));
    run().Step(5);
    EXPECT_EQ(stored("level_1_2have").value_or(""), "1");
    EXPECT_FALSE(At(Tile(2))->transform()->Find("locked")->gameObject()->activeSelf());
}

}  // namespace
