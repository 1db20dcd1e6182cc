/*
 * Buys and uses six sample items against a TestStore and compares the exact order of steps with an
 * expected list. The items, the store and the Caller write to one shared tape, and the fixture
 * adds the outcomes and currency notices that reach it through the event bus. A table case runs
 * its action, takes the tape and compares it, so an entry that is extra, missing or out of place
 * fails the case. The cases of one table share a store, so what an earlier case bought, paid or
 * used is the starting point of the next. Failures are provoked by naming steps in the script's
 * failing set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/Log.h"
#include "framework/events/EventManager.h"
#include "profile/stores/ConsumableItem.h"
#include "profile/stores/ContConsumableItem.h"
#include "profile/stores/ContinuousItem.h"
#include "profile/stores/ImmeConsumableItem.h"
#include "profile/stores/ImmediateItem.h"
#include "profile/stores/NonconsumableItem.h"
#include "profile/stores/StoreListener.h"
#include "tests/profile/stores/TestStore.h"

namespace {

using namespace Qv::Stores;
using Tape = std::vector<std::string>;

// The enum value is the index into the table, so the strings must stand in the order of the
// enumerators: 2 gives "Fail_NotEnough". A status added to the enum needs an entry here, otherwise
// the read runs past the array. The status numbers in the case tables below use the same order.
const char* Name(BuyStatus s) {
    const char* names[] = {"Success", "Fail", "Fail_NotEnough", "Fail_Bought"};
    return names[static_cast<int>(s)];
}
// Shares its first three strings with the buy statuses, so only index 3 tells the two apart:
// Fail_Used here, Fail_Bought there.
const char* Name(UseStatus s) {
    const char* names[] = {"Success", "Fail", "Fail_NotEnough", "Fail_Used"};
    return names[static_cast<int>(s)];
}

// One sample item of each kind; every hook goes on the script's tape.
class Skin : public NonconsumableItem {
public:
    explicit Skin(StoreScript& s) : s_(s) {}
    void OnBuy(IStore&) override { s_.Step("Skin.OnBuy"); }
    void OnUse(IStore&) override { s_.Step("Skin.OnUse"); }
    // Held by reference, so the script must outlive the item; the fixture ensures this by
    // declaring the script first.
    StoreScript& s_;
};
class Bomb : public ImmediateItem {
public:
    explicit Bomb(StoreScript& s) : s_(s) {}
    // Step throws when its name is in the failing set, so each hook can be made to fail from a
    // test without a special item class.
    void OnUse(IStore&) override { s_.Step("Bomb.OnUse"); }
    StoreScript& s_;
};
class Magnet : public ContinuousItem {
public:
    explicit Magnet(StoreScript& s) : s_(s) {}
    void StartListening(IStore&) override { s_.Step("Magnet.StartListening"); }
    void StopListening(IStore&) override { s_.Step("Magnet.StopListening"); }
    // No expected tape contains this entry, so if the hook ran during a table case the comparison
    // would fail.
    void OnHappen(IStore&) override { s_.Step("Magnet.OnHappen"); }
    StoreScript& s_;
};
class Potion : public ConsumableItem {
public:
    explicit Potion(StoreScript& s) : s_(s) {}
    // The count goes on the tape, but Step cuts the entry at the first parenthesis before looking
    // in the failing set. "Potion.OnBuy(3)" is therefore made to fail by the name "Potion.OnBuy",
    // whatever the count.
    void OnBuy(int n, IStore&) override { s_.Step("Potion.OnBuy(" + std::to_string(n) + ")"); }
    void OnUse(int n, IStore&) override { s_.Step("Potion.OnUse(" + std::to_string(n) + ")"); }
    StoreScript& s_;
};
class Rocket : public ImmeConsumableItem {
public:
    explicit Rocket(StoreScript& s) : s_(s) {}
    void OnUse(int n, IStore&) override { s_.Step("Rocket.OnUse(" + std::to_string(n) + ")"); }
    StoreScript& s_;
};
class Shield : public ContConsumableItem {
public:
    explicit Shield(StoreScript& s) : s_(s) {}
    void OnBuy(int n, IStore&) override { s_.Step("Shield.OnBuy(" + std::to_string(n) + ")"); }
    void StartListening(IStore&) override { s_.Step("Shield.StartListening"); }
    void StopListening(IStore&) override { s_.Step("Shield.StopListening"); }
    void OnHappen(IStore&) override { s_.Step("Shield.OnHappen"); }
    StoreScript& s_;
};

// Stands for the code that asked for a purchase and is told the result directly, apart from the
// outcome sent over the bus. The two leave different entries, "heard ..." and "outcome ...", so
// the tapes also fix which of them comes first.
class Caller : public StoreListener {
public:
    explicit Caller(StoreScript& s) : s_(s) {}
    void OnBuy(BuyStatus b) override {
        // Pushes to the tape directly instead of through Step, so the failing set has no effect on
        // it. The entry is made before the throw, so it remains even when the caller fails.
        s_.tape.push_back(std::string("heard Buy ") + Name(b));
        if (throws) throw std::runtime_error("the caller's screen is gone");
    }
    void OnUse(UseStatus u) override { s_.tape.push_back(std::string("heard Use ") + Name(u)); }
    bool throws = false;
    StoreScript& s_;
};

// Holds the script, the store and one item of each kind, built anew by googletest for every test,
// so prices and balances start from the values in SetUp.
class StoreItems : public ::testing::Test {
protected:
    using OutcomeListener = Qv::Events::Listener<StoreOutcome>;
    using NoticeListener = Qv::Events::Listener<StoreEvent>;

    void SetUp() override {
        auto& bus = Qv::Events::EventManager::Instance();
        // The bus is reached through a shared instance, so the fixture has to take its listeners
        // off again in TearDown.
        bus.Register(OutcomeListener(this, &StoreItems::OnOutcome));
        bus.Register(NoticeListener(this, &StoreItems::OnNotice));
        store.Stock(skin, 30);
        store.Stock(bomb, 20);
        // The last argument is the currency index: the magnet is paid from currency 1, the other
        // items from currency 0. This lets a test make the magnet too dear without touching what
        // the others cost.
        store.Stock(magnet, 40, 1);
        store.Stock(potion, 5);
        store.Stock(rocket, 10);
        store.Stock(shield, 8);
        // Assigned directly rather than through SetCurrency, which would post a CurrencyUpdate
        // notice and leave an entry on the tape before the test begins.
        store.state.currencies = {200, 50};
    }
    // The listeners hold a pointer to this fixture, which is destroyed after the test; left
    // registered, the next event would call into a dead object. They are named by building equal
    // ones, so the object and method here must match those in SetUp.
    void TearDown() override {
        auto& bus = Qv::Events::EventManager::Instance();
        bus.Unregister(OutcomeListener(this, &StoreItems::OnOutcome));
        bus.Unregister(NoticeListener(this, &StoreItems::OnNotice));
    }
    // Turns an outcome into one tape entry. Steps taken back follow the word "undone" in the order
    // reported, and those that could not be taken back get a "!" in front. A failed purchase that
    // was paid back reads "outcome Buy Fail x1 undone CostDecrease SetBought".
    void OnOutcome(StoreOutcome& o) {
        std::string s = "outcome " + std::string(o.action == StoreOutcome::Action::Buy ? "Buy " : "Use ") +
                        (o.action == StoreOutcome::Action::Buy ? Name(o.buyStatus) : Name(o.useStatus)) + " x" +
                        std::to_string(o.count);
        if (!o.undone.empty() || !o.notUndone.empty()) {
            s += " undone";
            for (const auto& u : o.undone) s += " " + u;
            for (const auto& u : o.notUndone) s += " !" + u;
        }
        script.tape.push_back(s);
        // A copy is kept because the tape entry leaves out the error text, which some tests check.
        outcomes.push_back(o);
    }
    void OnNotice(StoreEvent& e) {
        script.tape.push_back(e.storeEventType == StoreEventType::CurrencyUpdate ? "notice CurrencyUpdate"
                                                                                 : "notice CurrencyNotEnough");
    }
    // Hands over the entries and leaves an empty tape, so each comparison covers just what
    // happened since the previous call. Tests also call it after their preparations to discard
    // those entries.
    Tape Take() { return std::exchange(script.tape, {}); }

    // Must stay the first member: the store, the caller and the items below keep references to it,
    // and members are destroyed in reverse order.
    StoreScript script;
    TestStore store{script};
    Caller caller{script};
    Skin skin{script};
    Bomb bomb{script};
    Magnet magnet{script};
    Potion potion{script};
    Rocket rocket{script};
    Shield shield{script};
    std::vector<StoreOutcome> outcomes;
    eng::LogCapture log;
};

// The cases build on one another: the skin must be bought before it is used, and the potions go 3
// bought, 2 used, 1 bought, 1 used, which leaves 1.
TEST_F(StoreItems, EachKindIsBoughtAndUsedInItsOrder) {
    struct Case {
        const char* what;
        std::function<int()> act;  // the status, as a number
        int status;
        Tape tape;
    };
    // The lambdas run only in the loop below, not while the table is built. The case with the
    // count-less forms adds two statuses, and the sum is 0 only when both are Success, as no
    // status is negative.
    const Case cases[] = {
        {"non-consumable bought",
         [&] { return (int)skin.Buy(&caller, store); },
         0,
         {"CostEnough(30)", "SetBought(1)", "CostDecrease(30)", "notice CurrencyUpdate", "Skin.OnBuy",
          "heard Buy Success", "outcome Buy Success x1"}},
        {"non-consumable used",
         [&] { return (int)skin.Use(&caller, store); },
         0,
         {"SetUsed(1)", "Skin.OnUse", "heard Use Success", "outcome Use Success x1"}},
        {"immediate: used as it is bought, the inner use reporting to no one",
         [&] { return (int)bomb.Buy(&caller, store); },
         0,
         {"CostEnough(20)", "SetBought(1)", "CostDecrease(20)", "notice CurrencyUpdate", "SetUsed(1)", "Bomb.OnUse",
          "outcome Use Success x1", "heard Buy Success", "outcome Buy Success x1"}},
        {"continuous: registered and listening once bought",
         [&] { return (int)magnet.Buy(&caller, store); },
         0,
         {"CostEnough(40)", "SetBought(1)", "CostDecrease(40)", "notice CurrencyUpdate", "SetUsed(1)", "Register",
          "Magnet.StartListening", "outcome Use Success x1", "heard Buy Success", "outcome Buy Success x1"}},
        {"consumable: 3 units at 5",
         [&] { return (int)potion.Buy(3, &caller, store); },
         0,
         {"CostEnough(15)", "Increase(3)", "CostDecrease(15)", "notice CurrencyUpdate", "Potion.OnBuy(3)",
          "heard Buy Success", "outcome Buy Success x3"}},
        {"consumable: 2 of them used",
         [&] { return (int)potion.Use(2, &caller, store); },
         0,
         {"Decrease(2)", "Potion.OnUse(2)", "heard Use Success", "outcome Use Success x2"}},
        {"consumable: one more, by the count-less forms",
         [&] { return (int)potion.Buy(store) + (int)potion.Use(store); },
         0,
         {"CostEnough(5)", "Increase(1)", "CostDecrease(5)", "notice CurrencyUpdate", "Potion.OnBuy(1)",
          "outcome Buy Success x1", "Decrease(1)", "Potion.OnUse(1)", "outcome Use Success x1"}},
        {"immediate consumable: 2 units used as they are bought",
         [&] { return (int)rocket.Buy(2, &caller, store); },
         0,
         {"CostEnough(20)", "Increase(2)", "CostDecrease(20)", "notice CurrencyUpdate", "Decrease(2)",
          "Rocket.OnUse(2)", "outcome Use Success x2", "heard Buy Success", "outcome Buy Success x2"}},
        {"continuous consumable bought",
         [&] { return (int)shield.Buy(2, &caller, store); },
         0,
         {"CostEnough(16)", "Increase(2)", "CostDecrease(16)", "notice CurrencyUpdate", "Shield.OnBuy(2)",
          "heard Buy Success", "outcome Buy Success x2"}},
        {"continuous consumable used",
         [&] { return (int)shield.Use(&caller, store); },
         0,
         {"Decrease(1)", "Register", "Shield.StartListening", "heard Use Success", "outcome Use Success x1"}},
    };
    for (const Case& c : cases) {
        // The action has to run before Take, since it is what fills the tape.
        EXPECT_EQ(c.act(), c.status) << c.what;
        EXPECT_EQ(Take(), c.tape) << c.what;
    }
    // Written out as one subtraction per purchase in table order: 94 is left of currency 0 and 10
    // of currency 1.
    EXPECT_EQ(store.state.currencies, (std::vector<int>{200 - 30 - 20 - 15 - 5 - 20 - 16, 50 - 40}));
    EXPECT_EQ(store.Of(skin), (TestStore::Record{.count = 0, .bought = true, .used = true, .price = 30}));
    EXPECT_EQ(store.Of(bomb), (TestStore::Record{.count = 0, .bought = true, .used = true, .price = 20}));
    EXPECT_EQ(store.Of(potion).count, 1);
    EXPECT_EQ(store.Of(rocket).count, 0);
    EXPECT_EQ(store.Of(shield).count, 1);
    // The magnet is registered by being bought, the shield only by being used. Both stay
    // registered, as nothing in the table stops them.
    EXPECT_EQ(store.state.registered, (std::set<const IContinuous*>{&magnet, &shield}));
}

TEST_F(StoreItems, RefusalsChangeNothing) {
    // Leaves the skin bought and used, 3 potions held and 155 of currency 0, which the refusals
    // below need.
    skin.Buy(store);
    skin.Use(store);
    potion.Buy(3, store);
    Take();
    struct Case {
        const char* what;
        std::function<int()> act;
        int status;
        Tape tape;
    };
    // The tapes also show how early a refusal comes: apart from the price that cannot be paid,
    // none of them contains a CostEnough entry. The largest int times a price of 5 does not fit an
    // int, and that purchase is refused before the store is asked.
    const Case cases[] = {
        {"a non-consumable bought twice",
         [&] { return (int)skin.Buy(&caller, store); },
         3,
         {"heard Buy Fail_Bought", "outcome Buy Fail_Bought x1"}},
        {"a non-consumable used twice",
         [&] { return (int)skin.Use(&caller, store); },
         3,
         {"heard Use Fail_Used", "outcome Use Fail_Used x1"}},
        {"a non-consumable not bought is not used",
         [&] { return (int)bomb.Use(&caller, store); },
         2,
         {"heard Use Fail_NotEnough", "outcome Use Fail_NotEnough x1"}},
        {"a price that cannot be paid",
         [&] { return (int)magnet.Buy(&caller, store); },
         2,
         {"CostEnough(40)", "notice CurrencyNotEnough", "heard Buy Fail_NotEnough", "outcome Buy Fail_NotEnough x1"}},
        {"4 units used while 3 are held",
         [&] { return (int)potion.Use(4, &caller, store); },
         2,
         {"heard Use Fail_NotEnough", "outcome Use Fail_NotEnough x4"}},
        {"no units bought",
         [&] { return (int)potion.Buy(0, &caller, store); },
         1,
         {"heard Buy Fail", "outcome Buy Fail x0"}},
        {"units bought back",
         [&] { return (int)potion.Buy(-3, &caller, store); },
         1,
         {"heard Buy Fail", "outcome Buy Fail x-3"}},
        {"units used back",
         [&] { return (int)potion.Use(-2, &caller, store); },
         1,
         {"heard Use Fail", "outcome Use Fail x-2"}},
        {"a cost beyond counting",
         [&] { return (int)potion.Buy(std::numeric_limits<int>::max(), &caller, store); },
         1,
         {"heard Buy Fail", "outcome Buy Fail x2147483647"}},
    };
    // One less than the magnet's price of 40, so the check is made right at its limit.
    store.state.currencies[1] = 39;
    for (const Case& c : cases) {
        // A copy of the whole state, so a change to an item other than the one acted on is noticed
        // as well. Because every refusal must leave it equal, the order of these cases does not
        // matter.
        const TestStore::State before = store.state;
        EXPECT_EQ(c.act(), c.status) << c.what;
        EXPECT_EQ(Take(), c.tape) << c.what;
        EXPECT_TRUE(store.state == before) << c.what;
    }
    EXPECT_TRUE(log.contains("Buy: -3 units; at least 1 is needed"));
    EXPECT_TRUE(log.contains("cost more than can be counted"));
}

// Makes one named step throw per case and expects the earlier ones reversed, last taken first.
// When a purchase includes a use, as with the bomb, the inner use undoes its own steps and reports
// its outcome before the outer purchase pays back and gives up ownership.
TEST_F(StoreItems, AFailureHalfWayTakesBackTheStepsTaken) {
    potion.Buy(2, store);
    shield.Buy(2, store);
    Take();
    struct Case {
        const char* what;
        std::set<std::string> failing;
        std::function<int()> act;
        int status;
        Tape tape;
    };
    // A failing store step throws before it changes anything, which is why "CostDecrease(30)
    // fails" has no currency notice after it and no CostIncrease to balance it. Unregister appears
    // on the tape after failed listening, though the outcome does not list it among the undone
    // steps.
    const Case cases[] = {
        {"paying fails: not owned either",
         {"CostDecrease"},
         [&] { return (int)skin.Buy(&caller, store); },
         1,
         {"CostEnough(30)", "SetBought(1)", "CostDecrease(30) fails", "SetBought(0)", "heard Buy Fail",
          "outcome Buy Fail x1 undone SetBought"}},
        {"the item's own step fails: paid back",
         {"Skin.OnBuy"},
         [&] { return (int)skin.Buy(&caller, store); },
         1,
         {"CostEnough(30)", "SetBought(1)", "CostDecrease(30)", "notice CurrencyUpdate", "Skin.OnBuy fails",
          "CostIncrease(30)", "notice CurrencyUpdate", "SetBought(0)", "heard Buy Fail",
          "outcome Buy Fail x1 undone CostDecrease SetBought"}},
        {"an immediate item that cannot be used is not sold",
         {"Bomb.OnUse"},
         [&] { return (int)bomb.Buy(&caller, store); },
         1,
         {"CostEnough(20)", "SetBought(1)", "CostDecrease(20)", "notice CurrencyUpdate", "SetUsed(1)",
          "Bomb.OnUse fails", "SetUsed(0)", "outcome Use Fail x1 undone SetUsed", "CostIncrease(20)",
          "notice CurrencyUpdate", "SetBought(0)", "heard Buy Fail",
          "outcome Buy Fail x1 undone CostDecrease SetBought"}},
        {"a continuous item that cannot listen is unregistered and not sold",
         {"Magnet.StartListening"},
         [&] { return (int)magnet.Buy(&caller, store); },
         1,
         {"CostEnough(40)", "SetBought(1)", "CostDecrease(40)", "notice CurrencyUpdate", "SetUsed(1)", "Register",
          "Magnet.StartListening fails", "Unregister", "SetUsed(0)", "outcome Use Fail x1 undone SetUsed",
          "CostIncrease(40)", "notice CurrencyUpdate", "SetBought(0)", "heard Buy Fail",
          "outcome Buy Fail x1 undone CostDecrease SetBought"}},
        {"units not paid for are taken back",
         {"CostDecrease"},
         [&] { return (int)potion.Buy(3, &caller, store); },
         1,
         {"CostEnough(15)", "Increase(3)", "CostDecrease(15) fails", "Decrease(3)", "heard Buy Fail",
          "outcome Buy Fail x3 undone Increase"}},
        {"immediate units that cannot be used are not sold",
         {"Rocket.OnUse"},
         [&] { return (int)rocket.Buy(2, &caller, store); },
         1,
         {"CostEnough(20)", "Increase(2)", "CostDecrease(20)", "notice CurrencyUpdate", "Decrease(2)",
          "Rocket.OnUse(2) fails", "Increase(2)", "outcome Use Fail x2 undone Decrease", "CostIncrease(20)",
          "notice CurrencyUpdate", "Decrease(2)", "heard Buy Fail",
          "outcome Buy Fail x2 undone CostDecrease Increase"}},
        {"a use whose listening fails gives the unit back",
         {"Shield.StartListening"},
         [&] { return (int)shield.Use(&caller, store); },
         1,
         {"Decrease(1)", "Register", "Shield.StartListening fails", "Unregister", "Increase(1)", "heard Use Fail",
          "outcome Use Fail x1 undone Decrease"}},
        {"a price check that fails: nothing else happens",
         {"CostEnough"},
         [&] { return (int)potion.Buy(&caller, store); },
         1,
         {"CostEnough(5) fails", "heard Buy Fail", "outcome Buy Fail x1"}},
    };
    for (const Case& c : cases) {
        const TestStore::State before = store.state;
        // Replaces the whole set, so the step broken by the previous case works again.
        script.failing = c.failing;
        EXPECT_EQ(c.act(), c.status) << c.what;
        EXPECT_EQ(Take(), c.tape) << c.what;
        EXPECT_TRUE(store.state == before) << c.what;
    }
    script.failing.clear();
    // Stops the test here if nothing was recorded, because calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(outcomes.empty());
    // Belongs to the last case in the table; the text is that of the exception thrown by Step, so
    // adding a case at the end changes what is expected here.
    EXPECT_EQ(outcomes.back().error, "CostEnough failed");
    EXPECT_TRUE(log.contains("Skin.OnBuy failed"));
}

TEST_F(StoreItems, AStepThatCannotBeTakenBackIsNamed) {
    // The second name breaks the undoing itself: the skin's own step fails after payment, and then
    // the refund fails too.
    script.failing = {"Skin.OnBuy", "CostIncrease"};
    EXPECT_EQ(skin.Buy(&caller, store), BuyStatus::Fail);
    ASSERT_EQ(outcomes.size(), 1u);
    // SetBought was taken before CostDecrease and so is undone after it; its presence shows that a
    // failed refund does not stop the remaining undoing.
    EXPECT_EQ(outcomes[0].undone, (std::vector<std::string>{"SetBought"}));
    EXPECT_EQ(outcomes[0].notUndone, (std::vector<std::string>{"CostDecrease"}));
    // The reported error stays the one that started the undoing; the failed refund appears in the
    // log instead.
    EXPECT_EQ(outcomes[0].error, "Skin.OnBuy failed");
    EXPECT_TRUE(log.contains("the store step CostDecrease could not be taken back: CostIncrease failed"));
    EXPECT_FALSE(store.Of(skin).bought);
}

TEST_F(StoreItems, ACallerThatFailsDoesNotUndoAPurchase) {
    // The caller hears of the purchase after the skin's last step, so the exception arrives when
    // everything is already paid and owned.
    caller.throws = true;
    EXPECT_EQ(skin.Buy(&caller, store), BuyStatus::Success);
    EXPECT_TRUE(store.Of(skin).bought);
    // The price of 30 stays paid out of 200, so the exception led to no refund.
    EXPECT_EQ(store.state.currencies[0], 170);
    // The outcome follows the caller's notification, so receiving it shows that the exception did
    // not cut the purchase short.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].buyStatus, BuyStatus::Success);
    EXPECT_TRUE(log.contains("a store listener failed: the caller's screen is gone"));
}

}  // namespace
