// The level list scene as the game ships it: tiles, the unlock dialog, "gogogo",
// the arrows, the shop and the back key; and the level tiles that follow the
// chosen scene, and the endless-mode page.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UIScrollView.h"
#include "profile/info/Level.h"
#include "profile/info/Scene.h"
#include "tests/ui/HudFixture.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/chooser/VexaDraggableCamera.h"
#include "ui/levellist/GameListButtonListenner.h"
#include "ui/levellist/LevelTime.h"
#include "ui/levellist/LvButtonListener.h"
#include "ui/levellist/VexaEndlessMode.h"
#include "ui/levellist/VexaLvlist.h"

using Corvel::Constant::MyEnvironment;

namespace {

// Tests write the profile first, through Level, OwnScene or env(), and then call Enter, so the
// scene loads with those records already in place. Carousel tiles are addressed by full path
// because children such as "locked" and "gogogo" repeat under each of them.
class LevelListTest : public HudTest {
protected:
    static eng::GameObject* At(const std::string& path) { return eng::GameObject::Find(path); }
    // Level numbers are padded to two digits here: Tile(1, 3) ends in "Scene1/lv_03" and Tile(3,
    // 10) in "Scene3/lv_10". The tiles of the level strip are named without padding, as "lv_2", so
    // this helper does not fit them.
    static std::string Tile(int scene, int lv) {
        return "Scenes Root/Panels/Scene" + std::to_string(scene) + "/lv_" + (lv < 10 ? "0" : "") + std::to_string(lv);
    }
    // An object that cannot be found also reads as off. An EXPECT_FALSE on a mistyped path
    // therefore passes; pair it with a positive check when changing paths.
    static bool On(const std::string& path) {
        eng::GameObject* g = At(path);
        return g && g->activeInHierarchy();
    }
    // The ASSERT ends only this helper, not the test that called it, so a missing object is
    // reported and the test runs on. The step afterwards gives the scene one frame to act on the
    // click.
    void ClickAt(const std::string& path) {
        eng::GameObject* g = At(path);
        ASSERT_TRUE(g) << path;
        EXPECT_TRUE(eng::ui::UiDriver::Click(*g)) << path << ": " << eng::ui::UiDriver::lastError();
        run().Step(1);
    }
    // Takes the scene first and the level second, as Tile does, while getLevel wants them the
    // other way round. A level left at the defaults has no star and no best time.
    void Level(int scene, int lv, int have, int star = 0, int best = 0) {
        auto* l = env().getLevel(lv, scene);
        l->have = have, l->star = star, l->best_time = best;
        l->save();
    }
    void OwnScene(int scene) {
        auto* s = env().getScene(scene);
        s->have = 1;
        s->save();
    }
    // Opens the list on a scene, as the main page and the checkout store it.
    eng::HeadlessRunner& Enter(int scene, int w = 1280, int h = 720) {
        // Stored before Open, so the choice is there when the scene loads.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("GameList", eng::Json{{"scene_num", scene}});
        auto& r = Open("GameList", w, h);
        r.Step(5);  // the carousel settles on the scene's panel
        return r;
    }
    void TearDown() override {
        // The scene manager is a singleton that outlives the test. Left in place, the parameter
        // would carry this test's scene over to the next one that opens "GameList".
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("GameList", nullptr);
        HudTest::TearDown();
    }
};

TEST_F(LevelListTest, TileShowsItsStarsTimeAndCaption) {
    // Two stars and three stars stand on either side of the "clear" mark. The times print as
    // minutes and seconds: 75 is 1 x 60 + 15, "01:15", and 605 is 10 x 60 + 5, "10:05".
    Level(1, 3, 1, 2, 75);
    Level(1, 4, 1, 3, 605);
    Enter(1);
    const std::string t = Tile(1, 3);
    EXPECT_TRUE(On(t + "/starstrip/star_01"));
    EXPECT_TRUE(On(t + "/starstrip/star_02"));
    EXPECT_FALSE(On(t + "/starstrip/star_03"));
    // Lit and black stars are complements, slot by slot: with two stars, slots 1 and 2 show the
    // lit one and slot 3 the black one.
    EXPECT_FALSE(On(t + "/starstrip/black_star_01"));
    EXPECT_FALSE(On(t + "/starstrip/black_star_02"));
    EXPECT_TRUE(On(t + "/starstrip/black_star_03"));
    EXPECT_FALSE(On(t + "/clear"));
    EXPECT_FALSE(On(t + "/locked"));
    EXPECT_EQ(At(t + "/starstrip/time")->GetComponent<eng::ui::UILabel>()->text, "01:15");
    EXPECT_EQ(At(t + "/lv")->GetComponent<eng::ui::UILabel>()->text, "1-3");
    EXPECT_TRUE(On(Tile(1, 4) + "/clear"));
    EXPECT_EQ(At(Tile(1, 4) + "/starstrip/time")->GetComponent<eng::ui::UILabel>()->text, "10:05");
    // A level not yet open: its lock, and neither a time nor a Go to press.
    EXPECT_TRUE(On(Tile(1, 5) + "/locked"));
    EXPECT_FALSE(On(Tile(1, 5) + "/starstrip/time"));
    EXPECT_FALSE(On(Tile(1, 5) + "/gogogo"));
}

// The values sit at the edges of the format: 9 needs a padding zero, 599 and 600 are the step from
// one minute digit to two, and 3599 is the last second before an hour.
TEST(LevelTimeTest, MinutesAndSecondsOfABestTime) {
    for (auto [secs, text] : std::vector<std::pair<int, const char*>>{{0, "00:00"},
                                                                      {9, "00:09"},
                                                                      {75, "01:15"},
                                                                      {599, "09:59"},
                                                                      {600, "10:00"},
                                                                      {605, "10:05"},
                                                                      {3599, "59:59"}})
        EXPECT_EQ(LevelTime::Format(secs), text) << secs;
}

// Nothing is seeded, so scene 3 is still closed while scene 1 is open from the start. A closed
// scene shows one lock of its own in place of its tiles' locks, even though none of its levels is
// owned.
TEST_F(LevelListTest, LockedSceneShowsTheStarsItNeedsAndNoTileLocks) {
    Enter(3);
    EXPECT_EQ(At("Scenes Root/Panels/Scene3/SceneLock3/Need")->GetComponent<eng::ui::UILabel>()->text, "Need 40");
    EXPECT_TRUE(On("Scenes Root/Panels/Scene3/SceneLock3"));
    EXPECT_FALSE(On("Scenes Root/Panels/Scene3/Enter"));
    for (int lv = 1; lv <= 10; ++lv) EXPECT_FALSE(On(Tile(3, lv) + "/locked")) << lv;
    EXPECT_FALSE(On("Scenes Root/Panels/Scene1/SceneLock1"));
    EXPECT_TRUE(On("Scenes Root/Panels/Scene1/Enter"));
}

TEST_F(LevelListTest, UnlockDialogSellsTheLevelOnlyForEnoughDiamonds) {
    OwnScene(2);
    Level(2, 1, 1);
    // The price is read from the profile, so the test holds when costs change. One diamond less is
    // the closest balance that must still be refused.
    const int price = env().getLevel(4, 2)->cost;
    env().setDiamond(price - 1);
    Enter(2);
    EXPECT_FALSE(Shown("BuySceneDialog"));
    ClickAt(Tile(2, 4) + "/locked");
    EXPECT_TRUE(Shown("BuySceneDialog"));
    EXPECT_EQ(Text("unlock_text"), "Unlock 2 - 4");
    EXPECT_EQ(Text("cost_text"), std::to_string(price));
    // Short of diamonds: the shop opens on its diamond tab, the dialog stays, nothing is taken.
    Click("buy_scene_yes");
    run().Step(1);
    EXPECT_TRUE(Shown("ShopDialog"));
    EXPECT_TRUE(Shown("DiamondPage"));
    EXPECT_TRUE(Shown("BuySceneDialog"));
    EXPECT_EQ(env().Diamond(), price - 1);
    EXPECT_EQ(env().getLevel(4, 2)->have, 0);
    // The dialog stayed open under the shop, so once the shop is closed the same "yes" can be
    // pressed again without going back to the tile.
    Click("shop_quit");
    run().Step(1);
    // The five extra diamonds show that exactly the price is taken: price + 5 - price leaves 5.
    env().setDiamond(price + 5);
    Click("buy_scene_yes");
    run().Step(1);
    EXPECT_FALSE(Shown("BuySceneDialog"));
    EXPECT_EQ(env().Diamond(), 5);
    EXPECT_EQ(env().getLevel(4, 2)->have, 1);
    EXPECT_FALSE(On(Tile(2, 4) + "/locked"));  // the tile redrew
    EXPECT_TRUE(On(Tile(2, 4) + "/starstrip"));
    // "No" only closes.
    ClickAt(Tile(2, 5) + "/locked");
    Click("buy_scene_no");
    run().Step(1);
    EXPECT_FALSE(Shown("BuySceneDialog"));
}

// The chosen level is stored before the scene changes. After the one frame ClickAt steps, the
// loading screen is the active scene and "Character" is only its target.
TEST_F(LevelListTest, GoGoGoGoesToTheCharacterScreenOnTheHighTier) {
    Level(1, 2, 1);
    Enter(1);
    ClickAt(Tile(1, 2) + "/gogogo");
    EXPECT_EQ(env().Lv(), 2);
    EXPECT_EQ(loadingTarget(), "Character");
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "Loading");
}

TEST_F(LevelListTest, GoGoGoGoesStraightIntoTheLowTierLevel) {
    // The host's answer has to be set before the scene opens. Together with the 800x480 window it
    // puts the game on the low tier, which the ASSERT below confirms before the rest relies on it.
    host->answer("getAndroidVersion", int32_t{11});
    Level(1, 2, 1);
    Enter(1, 800, 480);
    ASSERT_FALSE(SysInfoManager::SysLevelHigh());
    env().setPower(5);
    // Read back after setting, so the later check compares with what the profile reports and not
    // with an assumed 5.
    const int power = env().Power();
    ClickAt(Tile(1, 2) + "/gogogo");
    EXPECT_EQ(env().Lv(), 2);
    EXPECT_EQ(loadingTarget(), "Playing_low");
    EXPECT_EQ(env().Power(), power - 1);  // the level starts here, so its energy is spent here
}

TEST_F(LevelListTest, GoGoGoOnALevelNotOwnedDoesNothingButCounts) {
    Enter(1);
    auto* page = At("UI Root")->GetComponent<GameListButtonListenner>();
    eng::GameObject* button = At(Tile(1, 6))->transform()->Find("gogogo")->gameObject();
    EXPECT_FALSE(button->activeInHierarchy()) << "a locked tile shows no Go";
    auto* go = button->GetComponent<Qv::UI::UIEvent>();
    // The handler is called directly because the inactive button cannot be pressed on screen. It
    // returns true, yet the chosen level stays 1 and the scene does not change.
    EXPECT_TRUE(page->ButtonClick(go));
    run().Step(1);
    EXPECT_EQ(env().Lv(), 1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "GameList");
}

// Only scene 2 is added to the profile, yet the arrows go on to 3 and 4: choosing a scene does not
// require owning it.
TEST_F(LevelListTest, ArrowsFollowTheChosenSceneAndStepTheCarousel) {
    OwnScene(2);
    Enter(1);
    EXPECT_FALSE(Shown("left"));
    EXPECT_TRUE(Shown("right"));
    auto* cam = At("Scenes Root/SceneCamera")->GetComponent<VexaDraggableCamera>();
    for (int s = 2; s <= 4; ++s) {
        Click("right");
        run().Step(6);  // a 1 s glide
        EXPECT_EQ(env().Scene(), s);
        // The carousel counts from 0 and the profile from 1, so scene 3 is index 2. The camera
        // must end level with that panel in x.
        EXPECT_EQ(cam->choosed, s - 1);
        EXPECT_NEAR(cam->transform()->position().x, cam->widgets[static_cast<size_t>(s - 1)]->transform()->position().x,
                    1e-4);
        EXPECT_TRUE(Shown("left"));
        // The right arrow goes away only at scene 4, the end of the row, just as the left one is
        // hidden at scene 1.
        EXPECT_EQ(Shown("right"), s != 4);
    }
}

TEST_F(LevelListTest, TheLevelStripShowsTheChosenScenesLevelsAndComesBackToItsStart) {
    Level(1, 2, 1, 3, 40);
    OwnScene(2);
    Enter(1);
    const std::string strip = "UI Root/LevelStrip/";
    EXPECT_EQ(Text(strip + "lv_2/lv"), "1-2") << "the tiles named 1 to 10 rename themselves";
    EXPECT_FALSE(On(strip + "lv_2/button_locked"));
    EXPECT_TRUE(On(strip + "lv_2/button_lv/star_a_03"));
    EXPECT_TRUE(On(strip + "lv_5/button_locked"));
    EXPECT_FALSE(On("UI Root/StripArrows/up")) << "the strip starts at level 1";
    EXPECT_TRUE(On("UI Root/StripArrows/down"));

    auto* view = At("UI Root/LevelStrip")->GetComponent<eng::ui::UIScrollView>();
    // Drags the strip to its far end. This also prepares the scene change below, which can only be
    // seen to bring the strip back if it has left its start.
    view->SetDragAmount(1, 0, true);
    EXPECT_FLOAT_EQ(view->Value(), 1);
    EXPECT_TRUE(On("UI Root/StripArrows/up"));
    EXPECT_FALSE(On("UI Root/StripArrows/down")) << "level 10 is in view";

    Click("right");
    run().Step(10);
    ASSERT_EQ(env().Scene(), 2);
    EXPECT_EQ(Text(strip + "lv_2/lv"), "2-2");
    // Owning a scene does not open its levels; each level carries its own flag.
    EXPECT_TRUE(On(strip + "lv_2/button_locked")) << "scene 2's levels are not yet open";
    EXPECT_FALSE(On(strip + "lv_2/button_lv/star_a_01"));
    // Checks only that the strip has left its end, not that it has reached 0.
    EXPECT_LT(view->Value(), 1) << "a new scene brings the strip back toward level 1";
    EXPECT_TRUE(On("UI Root/StripArrows/down"));
    // The scene arrows hear the carousel as well.
    EXPECT_EQ(At("Scenes Root/SceneCamera")->GetComponent<VexaDraggableCamera>()->onValuseChange.size(), 1u);
}

TEST_F(LevelListTest, SwipingTheRowChoosesTheNextScene) {
    Enter(1);
    // A finger over a tile's lock drags the row too; one frame between each move, as a phone delivers them.
    eng::ui::UiDriver::Press({900, 300});
    run().Step(1);
    // Ten moves of 50 pixels take the finger from x 900 to 850 and on to 400. The release is at
    // that same point, so it adds no movement of its own.
    for (int i = 1; i <= 10; ++i) {
        eng::ui::UiDriver::Move({900 - i * 50.0f, 300});
        run().Step(1);
    }
    eng::ui::UiDriver::Release({400, 300});
    run().Step(6);
    EXPECT_EQ(env().Scene(), 2);
    EXPECT_TRUE(Shown("left"));
}

TEST_F(LevelListTest, BackKeyClosesTheShopFirstThenReturnsToMainDirectly) {
    Enter(1);
    Click("shop_open_diamond");
    run().Step(1);
    EXPECT_TRUE(Shown("ShopDialog"));
    EXPECT_TRUE(Shown("DiamondPage"));
    // Remembers how many host calls came before the key, so that the loop below looks only at
    // those the key caused.
    const size_t calls = host->calls().size();
    Back();
    EXPECT_FALSE(Shown("ShopDialog"));
    bool feature = false;
    for (size_t i = calls; i < host->calls().size(); ++i) feature |= host->calls()[i].method == "showFeatureviewRect";
    EXPECT_TRUE(feature);
    // With the shop closed, the same key now leaves the scene.
    Back();
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_EQ(loadingTarget(), "");  // not through the loading screen
}

TEST_F(LevelListTest, BackButtonReturnsToMain) {
    Enter(1);
    Click("back");
    run().Step(1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "Main");
}

// Tiles that follow the chosen scene, on a bare page.
class FollowingTileTest : public UiTest {
protected:
    // The tile is built while inactive and switched on last, so the listener first runs with its
    // labels, lock, stars and sprite already in place. The name passed in is the bare level
    // number, from which the listener takes its level.
    LvButtonListener* Tile(const std::string& name) {
        eng::GameObject* t = Child(name);
        t->SetActive(false);
        auto label = [&](const char* n, eng::GameObject* parent) {
            Child(n, parent)->AddComponent<eng::ui::UILabel>();
        };
        label("time", t);
        label("lv", t);
        Child("button_locked", t);
        eng::GameObject* page = Child("button_lv", t);
        for (int i = 1; i <= 3; ++i) {
            Child("star_a_0" + std::to_string(i), page);
            Child("star_b_0" + std::to_string(i), page);
        }
        Child("button_01", t)->AddComponent<eng::ui::UISprite>();
        auto* l = t->AddComponent<LvButtonListener>();
        t->SetActive(true);
        return l;
    }
    // Reads the object's own flag, whatever its parents' state. The path must exist under root,
    // since the found transform is used at once.
    static bool On(eng::GameObject* root, const std::string& path) {
        return root->transform()->Find(path)->gameObject()->activeSelf();
    }
};

TEST_F(FollowingTileTest, RenamesItselfAndRedrawsOnEverySceneChange) {
    // getLevel takes the level first: this is level 7 of scene 1. It is filled in before the tile
    // exists because the tile draws itself when it is switched on; 61 seconds print as "01:01".
    auto* l3 = env().getLevel(7, 1);
    l3->have = 1, l3->star = 3, l3->best_time = 61;
    LvButtonListener* tile = Tile("7");
    eng::GameObject* g = tile->gameObject();
    EXPECT_EQ(g->name(), "lv_7");
    EXPECT_EQ(tile->key, "level_1_7");
    EXPECT_EQ(tile->time_text->text, "01:01");
    EXPECT_EQ(tile->lv_name_text->text, "1-7");
    EXPECT_FALSE(On(g, "button_locked"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(On(g, "button_lv/star_a_0" + std::to_string(i)));
        EXPECT_FALSE(On(g, "button_lv/star_b_0" + std::to_string(i)));
    }
    // No frame is stepped before the checks, so the tile must redraw within the setScene call
    // itself.
    env().setScene(2);  // level 7 of scene 2: locked, no star
    EXPECT_EQ(tile->lv_name_text->text, "2-7");
    EXPECT_TRUE(On(g, "button_locked"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(On(g, "button_lv/star_a_0" + std::to_string(i)));
        EXPECT_TRUE(On(g, "button_lv/star_b_0" + std::to_string(i)));
    }
}

TEST_F(FollowingTileTest, MarksTheChosenLevel) {
    LvButtonListener* tile = Tile("3");
    EXPECT_EQ(tile->s->spriteName(), "button");
    env().setLv(3);
    EXPECT_EQ(tile->s->spriteName(), "button_02");
    // Choosing another level must also clear the mark on the tile that had it.
    env().setLv(4);
    EXPECT_EQ(tile->s->spriteName(), "button");
}

TEST_F(FollowingTileTest, StopsListeningWhenDestroyed) {
    // The counts are taken before the tile subscribes, so returning to them proves that both of
    // its handlers are gone. One left behind would be called for a destroyed tile at the next
    // change.
    const size_t scenes = env().onHandleAction.size(), levels = env().onLevelChange.size();
    LvButtonListener* tile = Tile("2");
    eng::Destroy(tile->gameObject());
    // Destruction is completed by the frame, not by the Destroy call.
    engine->Step(1);
    EXPECT_EQ(env().onHandleAction.size(), scenes);
    EXPECT_EQ(env().onLevelChange.size(), levels);
}

class EndlessPageTest : public UiTest {
protected:
    VexaEndlessMode* page = nullptr;
    eng::GameObject* rank = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        eng::InputModule::Install(*engine);
        eng::GameObject* p = Child("EndlessPage");
        // The page stays inactive until its dialog is assigned, so it does not start without it.
        p->SetActive(false);
        rank = Child("Rank_Dialog", p);
        Button("Rank_Button", {-200, 0, 0}, Qv::UI::UIAction::Custom, "", p);
        Button("Rank_Quit", {0, 200, 0}, Qv::UI::UIAction::Custom, "", rank);
        Button("Play_Button", {200, 0, 0}, Qv::UI::UIAction::Custom, "", p);
        page = p->AddComponent<VexaEndlessMode>();
        page->Rank_Dialog = rank;
        p->SetActive(true);
        engine->Step(1);
        // Clears any target left by an earlier test, so what target() returns comes from this
        // test's clicks.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", nullptr);
    }
    // Gives an empty string when no parameters are stored or when they are null, which here means
    // that nothing has asked to leave the page.
    std::string target() {
        auto p = Qv::Scenes::SceneManager::GetInstance()->GetSceneParams("Loading");
        return p && p->is_object() ? (*p)["Scene"].get<std::string>() : "";
    }
    void Click(const std::string& name) {
        EXPECT_TRUE(eng::ui::UiDriver::Click(name)) << eng::ui::UiDriver::lastError();
    }
};

TEST_F(EndlessPageTest, LeaderboardOpensAndTheBackKeyClosesItFirst) {
    // The fixture never hides the dialog itself, so this shows that the page does so when it
    // starts.
    EXPECT_FALSE(rank->activeSelf());
    Click("Rank_Button");
    EXPECT_TRUE(rank->activeSelf());
    eng::InputModule::Current()->script().Back();
    engine->Step(2);
    EXPECT_FALSE(rank->activeSelf());
    // The key was used up by the dialog: the page did not leave as well.
    EXPECT_EQ(target(), "");
}

TEST_F(EndlessPageTest, PlaySetsEndlessModeBeforeLeavingForTheCharacterScreen) {
    // Makes sure the flag starts off, so that finding it set below is the button's doing.
    ASSERT_FALSE(env().endless);
    Click("Play_Button");
    EXPECT_TRUE(env().endless);
    EXPECT_EQ(target(), "Character");
}

}  // namespace
