// The character screen as the game ships it: choosing runners and clothes, the
// quick-buy dialog, the property stars, boosters, "next" and the back key; and the
// name field and the turning of the models.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/analytics/Analytics.h"
#include "engine/animation/Animation.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "profile/info/Character.h"
#include "profile/info/Clothes.h"
#include "profile/info/Item.h"
#include "tests/ui/HudFixture.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/character/CharacterButtonListenner.h"
#include "ui/character/CharacterItem.h"
#include "ui/character/ClothItem.h"
#include "ui/character/EditText.h"
#include "ui/character/VexaPropertiesPanel.h"

using Corvel::Constant::MyEnvironment;

namespace {

// Runs the real Character scene with taps and back keys, then checks the profile in env(), the
// objects on screen and the scene about to load. Objects are found by their full path, because the
// cards repeat the same child names.
class CharacterScreenTest : public HudTest {
protected:
    ShopOpenLog shopLog;
    // A reference, not a copy, so a test reads the shop openings logged up to that moment.
    std::vector<std::string>& shopOpens = shopLog.types;

    void SetUp() override {
        // Set ahead of HudTest::SetUp so that the base already sees the flag while it sets itself
        // up.
        realContent_ = true;
        HudTest::SetUp();
        shopLog.start();
    }
    void TearDown() override {
        shopLog.stop();
        HudTest::TearDown();
    }
    // Profile changes that the page should open with go before this call. A test may call it again
    // to reopen the scene with a changed profile.
    eng::HeadlessRunner& Enter(int w = 1280, int h = 720) {
        auto& r = Open("Character", w, h);
        r.Step(1);
        return r;
    }
    // The name field's keyboard is open from the start: the first back key only
    // closes it, as on a phone, and the next one reaches the page.
    void CloseNameKeyboard() {
        ASSERT_TRUE(eng::ui::OnScreenKeyboard::active());
        Back();
        run().Step(1);
        EXPECT_FALSE(eng::ui::OnScreenKeyboard::active());
        EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "Character");
    }
    static eng::GameObject* At(const std::string& path) { return eng::GameObject::Find(path); }
    // Active in the hierarchy, not just by its own flag: a card on a closed tab page counts as
    // off. A path that finds nothing counts as off too.
    static bool On(const std::string& path) {
        eng::GameObject* g = At(path);
        return g && g->activeInHierarchy();
    }
    // Takes a path below UI_Character, unlike At, On and TapAt, which want the full one. When the
    // object or its label is missing, the returned text carries the path, so a failed comparison
    // shows which one it was.
    static std::string Label(const std::string& path) {
        eng::GameObject* g = At("UI_Character/" + path);
        auto* l = g ? g->GetComponent<eng::ui::UILabel>() : nullptr;
        return l ? l->text : "<none: " + path + ">";
    }
    CharacterButtonListenner* page() { return At("UI_Character")->GetComponent<CharacterButtonListenner>(); }
    void Tap(const std::string& name) {
        Click(name);
        run().Step(1);
    }
    void TapAt(const std::string& path) {
        eng::GameObject* g = At(path);
        // In a helper this leaves only TapAt, and the calling test goes on. That is why the path
        // is printed with the failure.
        ASSERT_TRUE(g) << path;
        EXPECT_TRUE(eng::ui::UiDriver::Click(*g)) << path << ": " << eng::ui::UiDriver::lastError();
        run().Step(1);
    }
    // The runner and cloth cards are two tab pages; a tab opens at a tap on its face.
    void OpenTab(const std::string& toggle) {
        const std::string base = "UI_Character/Cards/Tabs/" + toggle;
        // Each toggle has an "on" and an "off" face, and the tap has to go to the one that is
        // showing.
        TapAt(base + (On(base + "/off") ? "/off" : "/on"));
    }
    // Counts the lit stars of one row: "speed_" looks at speed_1 to speed_5, and each active one
    // adds 1, so the result runs from 0 to 5.
    int Stars(const char* prefix) {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += On("UI_Character/Properties/" + std::string(prefix) + std::to_string(i));
        return n;
    }
    eng::SkinnedMeshRenderer* Mesh(int n) {
        return At("characters_list/Character" + std::to_string(n))->GetComponentInChildren<eng::SkinnedMeshRenderer>(true);
    }
    // Writes ownership straight into the profile, so the runner is owned without a purchase and
    // the cash stays as it was.
    void Own(int character) {
        auto* c = env().getCharactor(character);
        c->have = 1;
        c->save();
    }
};

TEST_F(CharacterScreenTest, ShowsTheChosenRunnerWithItsPricesAndStars) {
    Enter();
    EXPECT_TRUE(On("characters_list/Character1"));
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(On("characters_list/Character" + std::to_string(n))) << n;
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard1/choosed"));
    EXPECT_FALSE(On("UI_Character/Cards/CharacterPage/CharacterCard1/buy_chararcter"));
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard1/have"));
    // Flash sells for 6000 coins, Woody for 200 diamonds.
    EXPECT_EQ(Label("Cards/CharacterPage/CharacterCard2/buy_chararcter/cost"), "6000");
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard2/cash"));
    EXPECT_FALSE(On("UI_Character/Cards/CharacterPage/CharacterCard2/diamond"));
    EXPECT_EQ(Label("Cards/CharacterPage/CharacterCard3/buy_chararcter/cost"), "200");
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard3/diamond"));
    EXPECT_FALSE(On("UI_Character/Cards/CharacterPage/CharacterCard3/cash"));
    EXPECT_EQ(Label("Cards/CharacterPage/CharacterCard2/id"), "Flash");
    // Character 1's clothes: the first owned and worn, on the tab that is not open.
    EXPECT_FALSE(On("UI_Character/Cards/ClothPage"));
    OpenTab("Toggle_Cloth");
    EXPECT_FALSE(On("UI_Character/Cards/CharacterPage"));
    // The board sprite tells the worn cloth from the others: "1" is worn, "2" is not.
    EXPECT_EQ(At("UI_Character/Cards/ClothPage/ClothCard1/board")->GetComponent<eng::ui::UISprite>()->spriteName(), "1");
    EXPECT_EQ(Label("Cards/ClothPage/ClothCard2/buy_cloth/cost"), "2000");
    EXPECT_EQ(page()->current_character->num, 1);
}

TEST_F(CharacterScreenTest, PropertyStarsFollowTheChosenRunner) {
    Enter();
    // A runner's number and the count of lit stars expected in each of its three rows.
    struct Row {
        int character, speed, jump, hearts;
    };
    // Runner 1 is chosen at the start, so it comes last: by then tapping it is a real change. It
    // also leaves runner 4 as the one just given up, which the checks after the loop rely on.
    for (Row r : {Row{2, 3, 1, 3}, Row{3, 4, 2, 4}, Row{4, 3, 3, 5}, Row{1, 2, 2, 3}}) {
        SCOPED_TRACE(r.character);
        TapAt("UI_Character/Cards/CharacterPage/CharacterCard" + std::to_string(r.character));
        EXPECT_EQ(env().Character(), r.character);
        EXPECT_EQ(Stars("speed_"), r.speed);
        EXPECT_EQ(Stars("jump_"), r.jump);
        EXPECT_EQ(Stars("heart_"), r.hearts);
        EXPECT_TRUE(On("characters_list/Character" + std::to_string(r.character)));
        EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard" + std::to_string(r.character) + "/choosed"));
    }
    EXPECT_FALSE(On("characters_list/Character4"));
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard4/unchoosed"));
}

TEST_F(CharacterScreenTest, ChoosingTheChosenRunnerAgainDoesNothingAndAnotherWearsItsSavedCloth) {
    auto* cl = env().getCloth(2, 3);
    cl->have = 1;
    cl->save();
    // The cloth is stored for the runner chosen at that moment, so runner 2 has to be current when
    // cloth 3 is set. Going back to runner 1 then leaves runner 2 with a saved cloth to come back
    // to.
    env().setCharacter(2);
    env().setCloth(3);
    env().setCharacter(1);
    Enter();
    int changes = 0;
    // Added after Enter, so that only changes made by the taps are counted.
    env().onCharacterChange.add(this, [&](Corvel::Info::Character*) { ++changes; });
    TapAt("UI_Character/Cards/CharacterPage/CharacterCard1");
    EXPECT_EQ(changes, 0);
    TapAt("UI_Character/Cards/CharacterPage/CharacterCard2");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(env().Cloth(), 3);
    OpenTab("Toggle_Cloth");
    EXPECT_EQ(Label("Cards/ClothPage/ClothCard3/id"), env().getCloth(2, 3)->item_name);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    env().onCharacterChange.remove(this);
}

TEST_F(CharacterScreenTest, ChoosingAClothPutsItsMaterialOnTheModel) {
    Enter();
    OpenTab("Toggle_Cloth");
    TapAt("UI_Character/Cards/ClothPage/ClothCard2");  // worn before it is bought: "next" catches it
    EXPECT_EQ(env().Cloth(), 2);
    ASSERT_TRUE(Mesh(1)->sharedMaterial());
    // The path is runner, then cloth: 1/2 is the second cloth of runner 1.
    EXPECT_EQ(Mesh(1)->sharedMaterial(), eng::Resources::Load<eng::Material>("Character/Cloth/1/2"));
    EXPECT_EQ(At("UI_Character/Cards/ClothPage/ClothCard2/board")->GetComponent<eng::ui::UISprite>()->spriteName(), "1");
    EXPECT_EQ(At("UI_Character/Cards/ClothPage/ClothCard1/board")->GetComponent<eng::ui::UISprite>()->spriteName(), "2");
}

TEST_F(CharacterScreenTest, NextSpendsOneEnergyPointOnlyWithAnOwnedRunnerAndCloth) {
    env().setPower(5);
    Enter();
    // Read after the scene has opened, so the difference is only what "next" spends.
    const int power = env().Power();
    Tap("next");
    EXPECT_EQ(env().Power(), power - 1);
    EXPECT_EQ(loadingTarget(), "Playing");
}

TEST_F(CharacterScreenTest, NextWithoutEnergyOpensTheEnergyShop) {
    env().setPower(0);
    Enter();
    Tap("next");
    EXPECT_TRUE(Shown("ShopDialog"));
    EXPECT_TRUE(Shown("EnergyPage"));
    // The whole list is compared, so this also proves that the shop opened just once.
    EXPECT_EQ(shopOpens, (std::vector<std::string>{"Powerless"}));
    EXPECT_EQ(env().Power(), 0);
    EXPECT_EQ(loadingTarget(), "");
}

TEST_F(CharacterScreenTest, NextOffersTheRunnerFirstThenTheCloth) {
    Enter();
    TapAt("UI_Character/Cards/CharacterPage/CharacterCard2");
    OpenTab("Toggle_Cloth");
    TapAt("UI_Character/Cards/ClothPage/ClothCard2");  // neither owned: the runner is offered
    Tap("next");
    EXPECT_TRUE(Shown("FastBuy"));
    EXPECT_EQ(Label("FastBuy/Body/Price/cost"), "6000 for ");
    EXPECT_TRUE(On("UI_Character/FastBuy/PriceCoin"));
    EXPECT_FALSE(On("UI_Character/FastBuy/PriceDiamond"));
    // Runner pictures are named by runner number, cloth pictures by runner and cloth, as in
    // cloth_2_2 below.
    EXPECT_EQ(At("UI_Character/FastBuy/Body/Picture")->GetComponent<eng::ui::UISprite>()->spriteName(), "character_2");
    EXPECT_EQ(loadingTarget(), "");
    Tap("fast_buy_no");  // declining the runner after "next" starts the level with runner 1
    // Neither the runner nor the cloth was owned, so both fall back to the first ones before play
    // starts.
    EXPECT_EQ(env().Character(), 1);
    EXPECT_EQ(env().Cloth(), 1);
    EXPECT_EQ(loadingTarget(), "Playing");
    // An owned runner in an unowned cloth: the cloth is offered.
    Own(2);
    // Declining above put runner 1 back, so runner 2 must be chosen again before the scene
    // reopens.
    env().setCharacter(2);
    Enter();
    OpenTab("Toggle_Cloth");
    TapAt("UI_Character/Cards/ClothPage/ClothCard2");
    Tap("next");
    EXPECT_TRUE(Shown("FastBuy"));
    EXPECT_EQ(Label("FastBuy/Body/Price/cost"), std::to_string(env().getCloth(2, 2)->item_coin) + " for ");
    EXPECT_EQ(At("UI_Character/FastBuy/Body/Picture")->GetComponent<eng::ui::UISprite>()->spriteName(), "cloth_2_2");
}

TEST_F(CharacterScreenTest, DecliningTheClothAfterNextPlaysInTheFirstCloth) {
    Enter();
    OpenTab("Toggle_Cloth");
    TapAt("UI_Character/Cards/ClothPage/ClothCard3");
    // Set after the taps but before "next", which needs energy: with none it would open the energy
    // shop instead of starting play.
    env().setPower(5);
    const int power = env().Power();
    Tap("next");
    EXPECT_TRUE(Shown("FastBuy"));
    EXPECT_EQ(Label("FastBuy/Body/Price/cost"), "7000 for ");
    EXPECT_EQ(At("UI_Character/FastBuy/Body/Picture")->GetComponent<eng::ui::UISprite>()->spriteName(), "cloth_1_3");
    // The open keyboard would take the first back key, so it is closed before the one meant for
    // the dialog. The dialog stays up meanwhile.
    CloseNameKeyboard();
    Back();  // the back key closes the dialog as "no" does
    EXPECT_EQ(env().Cloth(), 1);
    EXPECT_EQ(loadingTarget(), "Playing");
    EXPECT_EQ(env().Power(), power - 1);  // this road spends its energy too
}

TEST_F(CharacterScreenTest, BuyingARunnerFromItsCardDressesItAndOnlyHidesTheDialog) {
    // Enough for the 6000 coin price, leaving the 500 checked below.
    env().setCash(6500);
    Enter();
    TapAt("UI_Character/Cards/CharacterPage/CharacterCard2/buy_chararcter");
    EXPECT_TRUE(Shown("FastBuy"));
    Tap("fast_buy_yes");
    EXPECT_FALSE(Shown("FastBuy"));
    EXPECT_EQ(env().Cash(), 500);
    EXPECT_EQ(env().getCharactor(2)->have, 1);
    EXPECT_EQ(env().Character(), 2);  // dressed
    EXPECT_FALSE(On("UI_Character/Cards/CharacterPage/CharacterCard2/buy_chararcter"));
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard2/have"));
    EXPECT_EQ(loadingTarget(), "");  // a card's dialog does not start play
}

TEST_F(CharacterScreenTest, ARefusedPurchaseOpensTheShopOnTheTabOfItsCurrency) {
    Enter();
    TapAt("UI_Character/Cards/CharacterPage/CharacterCard3/buy_chararcter");  // 200 diamonds, 10 held
    Tap("fast_buy_yes");
    EXPECT_TRUE(Shown("DiamondPage"));
    // The log keeps growing through the test, so only its last entry belongs to this refusal.
    EXPECT_EQ(shopOpens.back(), "BuyCharacter");
    EXPECT_EQ(env().getCharactor(3)->have, 0);
    CloseNameKeyboard();
    Back();  // closes the shop, and the dialog is not waiting behind it
    EXPECT_FALSE(Shown("ShopDialog"));
    EXPECT_FALSE(Shown("FastBuy"));
    OpenTab("Toggle_Cloth");
    TapAt("UI_Character/Cards/ClothPage/ClothCard2/buy_cloth");  // 2000 coins, 1000 held
    Tap("fast_buy_yes");
    EXPECT_TRUE(Shown("CoinPage"));
    EXPECT_EQ(shopOpens.back(), "BuyCloth");
}

TEST_F(CharacterScreenTest, BuyingAClothShowsItOwnedOnItsCard) {
    // The cloth costs 2000, which leaves 500.
    env().setCash(2500);
    Enter();
    OpenTab("Toggle_Cloth");
    TapAt("UI_Character/Cards/ClothPage/ClothCard2/buy_cloth");
    Tap("fast_buy_yes");
    EXPECT_EQ(env().getCloth(1, 2)->have, 1);
    EXPECT_EQ(env().Cash(), 500);
    EXPECT_FALSE(On("UI_Character/Cards/ClothPage/ClothCard2/buy_cloth"));
    EXPECT_TRUE(On("UI_Character/Cards/ClothPage/ClothCard2/have"));
    EXPECT_EQ(env().Cloth(), 2);
}

TEST_F(CharacterScreenTest, BoostersAreChosenAndBoughtFromTheirRows) {
    env().setCash(5000);
    Enter();
    TapAt("UI_Character/Boosters/item_row3");
    EXPECT_EQ(env().Item(), 3);
    // The count is taken before buying, so the check does not depend on how many the profile
    // starts with.
    const int held = env().getItem(2)->count;
    TapAt("UI_Character/Boosters/item_row2/buy_item");
    EXPECT_EQ(env().getItem(2)->count, held + 1);
    // Buying a booster also chooses it: row 3 was chosen before, and the purchase moves the choice
    // to 2.
    EXPECT_EQ(env().Item(), 2);
    EXPECT_EQ(At("UI_Character/ItemSlot/Icon")->GetComponent<eng::ui::UISprite>()->spriteName(),
              env().getItem(2)->icon);
    // With no coins left the next purchase must be refused, which opens the shop on its coin page.
    env().setCash(0);
    TapAt("UI_Character/Boosters/item_row4/buy_item");
    EXPECT_TRUE(Shown("CoinPage"));
    EXPECT_EQ(shopOpens.back(), "BuyItem");
    Tap("shop_quit");
    TapAt("UI_Character/Boosters/item_row1/item_information");
    EXPECT_TRUE(Shown("ItemInfoBox"));
    EXPECT_EQ(Text("InfoName"), env().getItem(1)->item_name);
    // Two layers lie over the page here: the first back key closes the keyboard, the second the
    // information box, and the page itself stays.
    CloseNameKeyboard();
    Back();  // the information box closes before the page goes back
    EXPECT_FALSE(Shown("ItemInfoBox"));
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "Character");
}

TEST_F(CharacterScreenTest, BackGoesToTheLevelListOrToMainInEndlessMode) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless);
        // The mode is set before the scene opens, and each round opens it afresh.
        env().endless = endless;
        Enter();
        CloseNameKeyboard();
        Back();
        EXPECT_EQ(loadingTarget(), endless ? "Main" : "GameList");
    }
}

TEST_F(CharacterScreenTest, NextGoesToTheLowTierOrEndlessScene) {
    // The host's answer has to be in place before the page opens and "next" picks a scene.
    host->answer("getAndroidVersion", int32_t{11});
    Enter(800, 480);
    Tap("next");
    EXPECT_EQ(loadingTarget(), "Playing_low");
    // The small screen and the host's answer are the same as above, so this shows that endless
    // mode wins over the low-tier scene.
    env().endless = true;
    Enter(800, 480);
    Tap("next");
    EXPECT_EQ(loadingTarget(), "Endless");
}

TEST_F(CharacterScreenTest, TheModelGreetsThenIdles) {
    Enter();
    auto* anim = At("characters_list/Character1/Model")->GetComponent<eng::Animation>();
    ASSERT_TRUE(anim);
    EXPECT_TRUE(anim->IsPlaying("welcome"));
    // The two checks stand on either side of the 5 s at which the greeting gives way to idling.
    run().Step(17);  // 4.75 s shown
    EXPECT_TRUE(anim->IsPlaying("welcome"));
    run().Step(3);  // past 5 s
    EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(CharacterScreenTest, TheRunnerAndClothTabsShowOnePageAtATime) {
    // Owning runner 2 lets its card show "have" at the end. Its clothes are compared with the
    // profile instead of fixed values.
    Own(2);
    Enter();
    EXPECT_TRUE(On("UI_Character/Cards/Tabs/Toggle_Character/on"));
    EXPECT_TRUE(On("UI_Character/Cards/Tabs/Toggle_Cloth/off"));
    TapAt("UI_Character/Cards/CharacterPage/CharacterCard2");
    OpenTab("Toggle_Cloth");
    // The card is hidden through its page, which is what On reports.
    EXPECT_FALSE(On("UI_Character/Cards/CharacterPage/CharacterCard1"));
    EXPECT_TRUE(On("UI_Character/Cards/Tabs/Toggle_Cloth/on"));
    // The page opens on the clothes of the runner chosen meanwhile.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const std::string card = "UI_Character/Cards/ClothPage/ClothCard" + std::to_string(k);
        EXPECT_EQ(At(card + "/display/icon")->GetComponent<eng::ui::UISprite>()->spriteName(),
                  "cloth_2_" + std::to_string(k));
        const bool owned = env().getCloth(2, k)->have == 1;
        EXPECT_EQ(On(card + "/have"), owned);
        EXPECT_EQ(On(card + "/buy_cloth"), !owned);
    }
    // A radio group: the open tab stays open when tapped again.
    TapAt("UI_Character/Cards/Tabs/Toggle_Cloth/on");
    EXPECT_TRUE(On("UI_Character/Cards/ClothPage"));
    OpenTab("Toggle_Character");
    EXPECT_FALSE(On("UI_Character/Cards/ClothPage"));
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard2/choosed"));
    EXPECT_FALSE(On("UI_Character/Cards/CharacterPage/CharacterCard2/unchoosed"));
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard2/have"));
    EXPECT_TRUE(On("UI_Character/Cards/CharacterPage/CharacterCard1/unchoosed"));
}

TEST_F(CharacterScreenTest, TheNameFieldTakesWhatIsTypedOnTheKeyboard) {
    Enter();
    auto kb = eng::ui::OnScreenKeyboard::active();
    ASSERT_TRUE(kb);
    EXPECT_EQ(kb->text(), Label("NameBox/PlayerName"));
    EXPECT_EQ(kb->type(), eng::ui::KeyboardType::NamePhonePad);
    kb->setText("Ann 7!");
    run().Step(1);
    // The space and the exclamation mark are dropped, so "Ann 7!" becomes "Ann7".
    EXPECT_EQ(Label("NameBox/PlayerName"), "Ann7");

    // On the desktop the real keyboard types into it; Backspace deletes.
    run().input().TypeText("Bo b");
    run().Step(3);
    // Typed letters are added to the text already there, again without the space: "Ann7" and "Bo
    // b" give "Ann7Bob".
    EXPECT_EQ(Label("NameBox/PlayerName"), "Ann7Bob");
    run().input().PressKey(eng::KeyCode::Backspace);
    run().Step(3);
    EXPECT_EQ(Label("NameBox/PlayerName"), "Ann7Bo");
    CloseNameKeyboard();
    // The back key that closed the keyboard did not also leave the page.
    EXPECT_EQ(loadingTarget(), "");
    // Once closed, typing changes nothing and the back key leaves the screen.
    run().input().TypeText("x");
    run().Step(3);
    EXPECT_EQ(Label("NameBox/PlayerName"), "Ann7Bo");
    Back();
    EXPECT_EQ(loadingTarget(), "GameList");
}

// Tests single components on objects built by hand, without opening the Character scene.
class CharacterWidgetsTest : public UiTest {};

// -80 degrees per pixel-second: at 50 frames a second a 10-pixel drag turns the
// models by 16 degrees (13.3 at 60).
TEST_F(CharacterWidgetsTest, DraggingTurnsTheModels) {
    eng::GameObject* models = Child("characters_list");
    eng::GameObject* p = Child("UI_Character");
    // Kept inactive until characters_list is set, so the component does not become active without
    // the models it turns.
    p->SetActive(false);
    auto* page = p->AddComponent<CharacterButtonListenner>();
    page->characters_list = models->transform();
    p->SetActive(true);
    engine->Step(1);
    page->ondrag(nullptr, {10, 0});
    // The drag turns by -16 degrees, and the angle is read back between 0 and 360, hence 344.
    EXPECT_NEAR(models->transform()->localEulerAngles().y, 360 - 16, 0.01f);
}

TEST_F(CharacterWidgetsTest, NameFieldKeepsTwentyLettersAndDigits) {
    eng::GameObject* g = Child("Name");
    // The label gets its text while the object is inactive, so the field finds "Runner" there when
    // it wakes and hands it to the keyboard.
    g->SetActive(false);
    g->AddComponent<eng::ui::UILabel>()->text = "Runner";
    auto* field = g->AddComponent<EditText>();
    g->SetActive(true);
    engine->Step(1);
    ASSERT_TRUE(field->nameKey);
    EXPECT_EQ(field->nameKey->text(), "Runner");
    EXPECT_EQ(field->nameKey->type(), eng::ui::KeyboardType::NamePhonePad);
    // What the keyboard holds and what the label must show one step later.
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The cases run in order on one field. The second is cut to its first twenty characters, a to
    // j, the space and k to s, and losing the space leaves 19 letters. The empty third case keeps
    // the text shown by the second, so it must follow it.
    for (Case c : {Case{"Ab c-1", "Abc1"}, Case{"abcdefghij klmnopqrstuvwxy", "abcdefghijklmnopqrs"},
                   Case{"", "abcdefghijklmnopqrs"}}) {
        SCOPED_TRACE(c.typed);
        field->nameKey->setText(c.typed);
        engine->Step(1);
        EXPECT_EQ(g->GetComponent<eng::ui::UILabel>()->text, c.shown);
    }
}

}  // namespace
