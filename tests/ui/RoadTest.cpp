// The whole road of a level through the game's own scenes and content, headless:
// the splash, the main page, the scene chooser and level list, the character screen
// (buying a runner and a cloth, no energy, an unowned choice), the level played to
// its finish by the automated player with the runner the player chose, the
// checkout, "Next" into the following level and "Back" to the level list; with the
// profile's stored keys checked along the way. Then the same road on the low tier.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/UiDriver.h"
#include "framework/scenes/SceneManager.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/info/Level.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/AutoPlayer.h"

namespace {

// Frames are the game's own 1/60 s: the automated player steers frame by frame,
// as a player's thumbs would.
class RoadTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        host->answer("isFullScreenSmallIsShowing", false);
        // The table lives for the process: nothing asked of the loading screen or
        // the level list yet.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", nullptr);
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("GameList", nullptr);
        sink_ = eng::Log::addSink([this](const eng::LogLine& l) {
            if (l.level != eng::LogLevel::Info && log_.size() < 4000) log_ += l.tag + ": " + l.text + "\n";
        });
    }
    void TearDown() override {
        runner_.reset();
        eng::Log::removeSink(sink_);
        ProfileTest::TearDown();
    }

    eng::HeadlessRunner& run() { return *runner_; }
    void Open(const std::string& scene, int w, int h) {
        width_ = w;
        height_ = h;
        runner_ = std::make_unique<eng::HeadlessRunner>(eng::EngineConfig{.screenWidth = w, .screenHeight = h});
        ASSERT_TRUE(runner_->LoadScene(scene)) << scene;
        runner_->Step(1);
    }
    bool Reaches(const std::string& scene, float seconds = 20) {
        return run().StepUntil([&] { return run().activeSceneName() == scene; }, static_cast<int>(seconds * 60));
    }
    // Through the loading screen into the scene (which may be the one already open).
    bool Loads(const std::string& scene) { return Reaches("Loading", 2) && Reaches(scene); }
    void Settle(float seconds = 0.5f) { run().StepSeconds(seconds); }

    static eng::GameObject* At(const std::string& path) { return eng::GameObject::Find(path); }
    bool Shown(const std::string& name) { return eng::ui::UiDriver::IsShown(name); }
    void Tap(const std::string& name) {
        EXPECT_TRUE(eng::ui::UiDriver::Click(name)) << name << ": " << eng::ui::UiDriver::lastError();
        run().Step(1);
    }
    void TapAt(const std::string& path) {
        eng::GameObject* g = At(path);
        ASSERT_TRUE(g) << path;
        EXPECT_TRUE(eng::ui::UiDriver::Click(*g)) << path << ": " << eng::ui::UiDriver::lastError();
        run().Step(1);
    }
    static std::string Tile(int lv) { return "Scenes Root/Panels/Scene1/lv_0" + std::to_string(lv); }
    // The scene the last change of scene asked "Loading" for.
    std::string loadingTarget() {
        auto p = Qv::Scenes::SceneManager::GetInstance()->GetSceneParams("Loading");
        return p && p->is_object() && p->contains("Scene") ? (*p)["Scene"].get<std::string>() : "";
    }

    // Splash, then the main page, then on into the level list.
    // A player past the tutorial, so "level" leads to the level list.
    void ToLevelList(int w = 1280, int h = 720) {
        env().NoviceguidanceFinish();
        Open("Splash", w, h);
        ASSERT_TRUE(Reaches("Main")) << "the splash and the first loading screen end on the main page";
        Settle();
        // The day's reward greets a player first.
        if (Shown("DateAwardPage")) Tap("DateAwardPage_Quit");
        Tap("level");
        ASSERT_TRUE(Reaches("GameList"));
        Settle(1.5f);
    }

    // The level just loaded, played from the first touch to the finish by the
    // automated player, within the level's target time.
    void PlayLevel(int scene, int level) {
        run().Step(10);  // the level's markers are sorted on its seventh frame
        GameController* g = GameController::instance.get();
        ASSERT_TRUE(g && g->playerController) << run().Summary() << log_;
        ASSERT_TRUE(g->l);
        EXPECT_EQ(g->l, env().getLevel(level, scene)) << "the level chosen is the level played";
        const int target = g->l->target_time;
        AutoPlayer player(run().engine());
        // The thumbs on the left and right halves, clear of the HUD's buttons.
        player.moveFinger = {width_ * 0.25f, height_ * 0.36f};
        player.jumpFinger = {width_ * 0.75f, height_ * 0.36f};
        const AutoPlayer::Result r = player.Play(static_cast<float>(target));
        ASSERT_TRUE(r.won) << "level " << scene << "-" << level << ": " << r.why << " after " << r.seconds << " s, "
                           << r.deaths << " deaths, " << r.knockdowns << " knock-downs\n"
                           << log_;
        EXPECT_LE(r.seconds, static_cast<float>(target));
    }
    // High tier: the win ends on the checkout page.
    void WinLevel(int scene, int level) {
        PlayLevel(scene, level);
        ASSERT_TRUE(run().StepUntil([&] { return Shown("CheckoutPage"); }, 5 * 60)) << "no checkout after the win";
        Settle();
    }

    std::string log_;

private:
    std::unique_ptr<eng::HeadlessRunner> runner_;
    int width_ = 1280, height_ = 720;
    int sink_ = 0;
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
    Settle(1.5f);
    EXPECT_EQ(env().Scene(), 2);
    EXPECT_EQ(stored("Scene_Num").value_or(""), "2");
    Tap("left");
    Settle(1.5f);
    EXPECT_EQ(env().Scene(), 1);

    // Level 1-1 is open from the start.
    TapAt(Tile(1) + "/gogogo");
    EXPECT_EQ(loadingTarget(), "Character");
    ASSERT_TRUE(Reaches("Character"));
    Settle();

    // Buying the second runner and a cloth of his from their cards.
    TapAt("UI_Character/Cards/CharacterPage/CharacterCard2/buy_chararcter");
    Tap("fast_buy_yes");
    EXPECT_EQ(env().Character(), 2);
    EXPECT_EQ(env().Cash(), 3000);
    EXPECT_EQ(stored("cash").value_or(""), "3000");
    EXPECT_EQ(stored("char_2have").value_or(""), "1");
    EXPECT_EQ(stored("character_num").value_or(""), "2");
    TapAt("UI_Character/Cards/Tabs/Toggle_Cloth/off");
    Settle();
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
    ASSERT_TRUE(Reaches("Playing"));

    // The runner bought, in the cloth bought, plays the level.
    WinLevel(1, 1);
    EXPECT_EQ(stored("level_1_1complete").value_or(""), "1");
    EXPECT_EQ(stored("level_1_2have").value_or(""), "1");
    Tap("Checkout_Next");
    EXPECT_EQ(env().Lv(), 2);
    EXPECT_EQ(env().Power(), power - 2);
    ASSERT_TRUE(Loads("Playing"));
    EXPECT_EQ(env().Lv(), 2);

    WinLevel(1, 2);
    EXPECT_EQ(stored("level_1_2complete").value_or(""), "1");
    EXPECT_EQ(stored("level_1_3have").value_or(""), "1");
    Tap("Checkout_Back");
    ASSERT_TRUE(Loads("GameList"));
    Settle(1.5f);
    EXPECT_FALSE(At(Tile(3))->transform()->Find("locked")->gameObject()->activeSelf()) << "won levels open the next";

    // An unowned cloth chosen: "next" offers it; declining plays in the first cloth.
    TapAt(Tile(3) + "/gogogo");
    ASSERT_TRUE(Reaches("Character"));
    Settle();
    TapAt("UI_Character/Cards/Tabs/Toggle_Cloth/off");
    Settle();
    TapAt("UI_Character/Cards/ClothPage/ClothCard2");
    const int before = env().Power();
    Tap("next");
    EXPECT_TRUE(Shown("FastBuy"));
    Tap("fast_buy_yes");  // 8000 coins: too dear, the coin shop opens
    EXPECT_TRUE(Shown("CoinPage"));
    Tap("shop_quit");
    EXPECT_FALSE(Shown("FastBuy")) << "the dialog does not wait behind the shop";
    Tap("next");
    Tap("fast_buy_no");
    EXPECT_EQ(env().Cloth(), 1);
    EXPECT_EQ(env().Character(), 2);
    EXPECT_EQ(env().Power(), before - 1);
    EXPECT_EQ(loadingTarget(), "Playing");
    ASSERT_TRUE(Reaches("Playing"));
}

// The low tier has no checkout: a win goes straight on into the next level, and
// the pause page's "Quit" goes back to the level list.
TEST_F(RoadTest, LowTier) {
    host->answer("getAndroidVersion", int32_t{11});
    ToLevelList(800, 480);
    ASSERT_FALSE(SysInfoManager::SysLevelHigh());
    env().setPower(5);
    TapAt(Tile(1) + "/gogogo");
    EXPECT_EQ(loadingTarget(), "Playing_low");
    ASSERT_TRUE(Reaches("Playing_low"));
    EXPECT_EQ(env().Power(), 4) << "the low tier goes straight into play and spends its energy there";
    PlayLevel(1, 1);
    EXPECT_EQ(stored("level_1_1complete").value_or(""), "1");
    EXPECT_EQ(loadingTarget(), "Playing_low");
    EXPECT_EQ(env().Lv(), 2);
    ASSERT_TRUE(Loads("Playing_low"));
    Settle();
    Tap("Pause");
    Tap("Quit");
    ASSERT_TRUE(Loads("GameList"));
    Settle(1.5f);
    EXPECT_EQ(stored("level_1_2have").value_or(""), "1");
    EXPECT_FALSE(At(Tile(2))->transform()->Find("locked")->gameObject()->activeSelf());
}

}  // namespace
