// The booster rows with their chosen-booster slot, and the shared quick-buy dialog
// (the template UI/FastBuy) as the character screen opens it.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/scenes/SceneManager.h"
#include "profile/info/Character.h"
#include "profile/info/Clothes.h"
#include "profile/info/Item.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/common/UiTree.h"
#include "ui/widgets/FastBuy.h"
#include "ui/widgets/ItemList.h"
#include "ui/widgets/VexaItem.h"
#include "ui/widgets/VexaItemPage.h"

namespace {

class BoostersTest : public UiTest {
protected:
    // Builds one booster row by hand in place of the real scene. The names "board", "shuliang" and
    // "item_cost" are the parts the row needs, so they must match what VexaItem looks for. The
    // frame starts as sprite "4", the look of a row that is not chosen; "3" marks the chosen one.
    VexaItem* Row(int n, ItemList* list) {
        eng::GameObject* row = Child("item_row" + std::to_string(n));
        auto* frame = Child("board", row)->AddComponent<eng::ui::UISprite>();
        frame->setSpriteName("4");
        Child("shuliang", row)->AddComponent<eng::ui::UILabel>();
        Child("item_cost", row)->AddComponent<eng::ui::UILabel>();
        // VexaItem finds its parts when it wakes: the row wakes after its children.
        row->SetActive(false);
        auto* item = row->AddComponent<VexaItem>();
        // The list is handed over while the row is still inactive, so it is in place when the row
        // wakes and the row of the profile's booster can become the list's current one.
        item->list = list;
        row->SetActive(true);
        return item;
    }
    std::string Frame(VexaItem* r) { return r->s->spriteName(); }
};

TEST_F(BoostersTest, ChoosingAndBuyingBoostersAndTheSlotThatShowsTheChosenOne) {
    auto* list = Child("Rows")->AddComponent<ItemList>();
    std::vector<VexaItem*> rows;
    for (int n = 1; n <= 4; ++n) rows.push_back(Row(n, list));
    EXPECT_EQ(env().Item(), 1);
    EXPECT_EQ(Frame(rows[0]), "3") << "the profile's booster is chosen at creation";
    EXPECT_EQ(list->current.get(), rows[0]);
    EXPECT_EQ(rows[0]->count->text, "1");
    EXPECT_EQ(rows[0]->cost->text, "500");

    int changes = 0;
    // Counts how often the choice really changes. Choosing row 1 again must leave the count at 0,
    // and moving to booster 3 must raise it to 1.
    env().onItemChange.add(this, [&](int) { ++changes; });
    rows[0]->choose();
    EXPECT_EQ(changes, 0) << "choosing the chosen booster raises nothing";
    rows[2]->choose();
    EXPECT_EQ(env().Item(), 3);
    EXPECT_EQ(stored("daojujilu"), "3");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Frame(rows[2]), "3");
    EXPECT_EQ(Frame(rows[0]), "4");
    env().onItemChange.remove(this);  // the listener counts into a local

    eng::GameObject* slotObj = Child("Slot");
    auto* icon = Child("SlotIcon", slotObj)->AddComponent<eng::ui::UISprite>();
    auto* blink = icon->gameObject()->AddComponent<eng::ui::TweenAlpha>();
    // The blink starts switched off, so finding it enabled after the first frame proves that the
    // slot turned it on.
    blink->setEnabled(false);
    auto* slot = slotObj->AddComponent<VexaItemPage>();
    slot->icon = icon;
    engine->Step(1);
    EXPECT_EQ(icon->spriteName(), "Item_Shop_jia") << "none of booster 3 held";
    EXPECT_TRUE(blink->enabled());

    // The price is 200 coins. With 150 the purchase fails and leaves the count at 0; with exactly
    // 200 it succeeds and leaves no coins, so a balance equal to the price is enough.
    env().setCash(150);
    EXPECT_FALSE(rows[2]->buy()) << "200 coins wanted";
    EXPECT_EQ(env().getItem(3)->count, 0);
    env().setCash(200);
    EXPECT_TRUE(rows[2]->buy());
    EXPECT_EQ(env().Cash(), 0);
    EXPECT_EQ(rows[2]->count->text, "1");
    // One booster 3 is held now, so redrawing the slot swaps the plus sprite for the booster's own
    // and stops the blink.
    slot->refresh();
    EXPECT_EQ(icon->spriteName(), "item_03");
    EXPECT_FALSE(blink->enabled());
    env().onItemChange.remove(this);
}

class QuickBuyTest : public UiTest {
protected:
    // The asserts stop a test before its body runs when the template or its FastBuy component is
    // absent, so the tests can use dialog without checking it.
    void SetUp() override {
        UiTest::SetUp();
        auto t = eng::Resources::Load<eng::Template>("UI/FastBuy");
        ASSERT_TRUE(t);
        dialog = eng::Instantiate(*t, rootObj->transform())->GetComponent<FastBuy>();
        ASSERT_TRUE(dialog);
        // Clears the scene named for loading, so a later name can only come from closing the
        // dialog, and an empty Target() means that closing asked for no scene.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", nullptr);
    }
    // Tells where closing the dialog leads: the scene name left in the parameters of "Loading", or
    // an empty string when there are none.
    std::string Target() {
        auto p = Qv::Scenes::SceneManager::GetInstance()->GetSceneParams("Loading");
        return p && p->is_object() ? (*p)["Scene"].get<std::string>() : "";
    }
    bool Shown() { return dialog->gameObject()->activeInHierarchy(); }
    FastBuy* dialog = nullptr;
};

TEST_F(QuickBuyTest, ItStartsHiddenAndShowsThePriceInItsCurrency) {
    EXPECT_FALSE(Shown());
    dialog->show(env().getCharactor(2));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dialog->cost->text, "6000 for ");
    EXPECT_TRUE(dialog->cash->activeSelf());
    EXPECT_FALSE(dialog->diamond->activeSelf());
    EXPECT_EQ(dialog->icon->spriteName(), "character_1") << "the profile's character";
    dialog->close();
    dialog->show(env().getCharactor(3));
    EXPECT_EQ(dialog->cost->text, "200 for ");
    EXPECT_TRUE(dialog->diamond->activeSelf());
    // Called without closing first: a new show simply replaces the record on display. The icon
    // follows the profile here as well, with cloth 1 in the sprite's name although cloth 3 is on
    // offer.
    dialog->show(env().getCloth(1, 3));
    EXPECT_EQ(dialog->cost->text, "7000 for ");
    EXPECT_EQ(dialog->icon->spriteName(), "cloth_1_1");
}

TEST_F(QuickBuyTest, ClosingFromNextGoesIntoPlayWithTheFirstCharacterOrClothInPlaceOfADeclinedOne) {
    struct Case {
        const char* name;
        std::function<void()> open;
        int character, cloth;
        const char* target;
    };
    // The cases share one dialog and one profile and run in this order. The first two choose
    // something unowned and expect the choice to fall back to 1. The third starts from character
    // 1, which the second case has set, and checks that endless mode changes only the target
    // scene.
    const Case cases[] = {
        {"an unowned character", [&] { env().setCharacter(3); dialog->show(env().getCharactor(3)); }, 1, 1, "Playing"},
        {"an unowned cloth of an owned character",
         [&] {
             env().setCharacter(1);
             env().setCloth(3);
             dialog->show(env().getCloth(1, 3));
         },
         1, 1, "Playing"},
        {"endless mode", [&] { env().endless = true; dialog->show(env().getCharactor(2)); }, 1, 1, "Endless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // Closing spends one energy, so each case starts again from 5 and expects 4.
        env().setPower(5);
        dialog->close();
        EXPECT_FALSE(Shown());
        EXPECT_EQ(env().Character(), c.character);
        EXPECT_EQ(env().Cloth(), c.cloth);
        EXPECT_EQ(Target(), c.target);
        EXPECT_EQ(env().Power(), 4) << "this road into the level spends its energy too";
        // Endless mode is switched off again, so the purchase below runs in the normal mode.
        env().endless = false;
    }

    // Bought: the choice stays.
    env().setDiamond(200);
    // The loop ended on character 1, so 3 is chosen anew. The 200 diamonds are exactly its price,
    // and once it is owned, closing has no reason to fall back.
    env().setCharacter(3);
    dialog->show(env().getCharactor(3));
    EXPECT_TRUE(dialog->buy());
    dialog->close();
    EXPECT_EQ(env().Character(), 3);
}

TEST_F(QuickBuyTest, ClosingAfterACardOnlyHidesTheDialog) {
    struct Card : eng::Component {};
    auto* card = Child("card")->AddComponent<VexaItemPage>();
    // This form of show takes the card that opened the dialog. It changes two things: the icon is
    // that of the character on offer, not of the profile's, and closing leads to no scene.
    dialog->show(card, env().getCharactor(4), 4);
    EXPECT_EQ(dialog->icon->spriteName(), "character_4");
    EXPECT_FALSE(dialog->buy()) << "220 diamonds wanted";
    dialog->close();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Target(), "");
    EXPECT_FALSE(dialog->c1.get()) << "the card is forgotten";
    EXPECT_EQ(dialog->ch, env().getCharactor(4)) << "the record stays until the next show";
}

}  // namespace
