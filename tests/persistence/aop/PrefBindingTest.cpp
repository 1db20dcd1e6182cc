/*
 * Checks that the properties of a class annotated with PrefMessageHandler are backed by the
 * preference store. The key is the class name, two underscores and the property name, unless an
 * annotation gives another. A getter answers from the store, then from a default, and gives the
 * real field's value with a log line when the stored text or the default does not fit the type.
 * The fixture swaps in a store file for each test, so values written by one test do not reach the
 * next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"
#include "engine/prefs/PrefStore.h"
#include "framework/aop/AopClassAttribute.h"
#include "framework/aop/ContextBoundObject.h"
#include "persistence/aop/AopPrefAttribute.h"
#include "persistence/aop/PrefMessageHandler.h"

// Outside any namespace, so that its keys start with its plain name.
class Wallet : public Qv::Aop::ContextBoundObject {
    ENG_CLASS(Wallet, Qv::Aop::ContextBoundObject)
    QV_AOP_PROPERTY(int32_t, Coins)
    QV_AOP_PROPERTY(int32_t, Offset)
    QV_AOP_PROPERTY(int32_t, Off)
    QV_AOP_PROPERTY(std::string, Name)
    QV_AOP_PROPERTY(int64_t, Big)
    QV_AOP_PROPERTY(float, Ratio)
    QV_AOP_PROPERTY(bool, On)
    QV_AOP_PROPERTY(eng::DateTime, When)
    QV_AOP_PROPERTY(double, Precise)
    QV_AOP_PROPERTY(int32_t, Shared)
    QV_AOP_PROPERTY(int32_t, Plain)
    QV_AOP_PROPERTY(int32_t, Lives)
    QV_AOP_PROPERTY(int32_t, Broken)
    QV_AOP_PROPERTY(std::string, Title)

    int32_t coins = 42;  // what the real getter gives
    // broken starts at 9, and big below at 77, so that a value taken from the real field can be
    // told from a plain 0.
    int32_t offset = 0, off = 0, shared = 0, plain = 0, lives = 0, broken = 9;
    std::string name, title;
    int64_t big = 77;
    float ratio = 0;
    bool on = false;
    eng::DateTime when;
    double precise = 0;
};

// Has a property of the same name as one in Wallet. Derived keys would differ by class name, so a
// value can pass between the two only through the key both annotations give.
class Purse : public Qv::Aop::ContextBoundObject {
    ENG_CLASS(Purse, Qv::Aop::ContextBoundObject)
    QV_AOP_PROPERTY(int32_t, Shared)
    int32_t shared = 0;
};

using Qv::Aop::AopPrefAttribute;

ENG_REGISTER(Wallet) {
    // This annotation covers the whole class: Coins and the others without an annotation of their
    // own are stored too, under derived keys.
    ENG_ANNOTATE(Qv::Aop::AopClassAttribute::Of<PrefMessageHandler>());
    ENG_AUTO_PROPERTY(Coins, coins);
    ENG_AUTO_PROPERTY(Offset, offset);
    ENG_AUTO_PROPERTY(Off, off);
    ENG_AUTO_PROPERTY(Name, name);
    ENG_AUTO_PROPERTY(Big, big);
    ENG_AUTO_PROPERTY(Ratio, ratio);
    ENG_AUTO_PROPERTY(On, on);
    ENG_AUTO_PROPERTY(When, when);
    ENG_AUTO_PROPERTY(Precise, precise);
    ENG_AUTO_PROPERTY(Shared, shared).Annotate(AopPrefAttribute("shared_coins"));
    ENG_AUTO_PROPERTY(Plain, plain).Annotate(AopPrefAttribute(""));
    // The second argument is the default for a key that was never written; the empty first one
    // keeps the derived key Wallet__Lives.
    ENG_AUTO_PROPERTY(Lives, lives).Annotate(AopPrefAttribute("", 3));
    // The text default does not fit an int32_t property, and DefaultsAndFailures relies on that
    // mismatch.
    ENG_AUTO_PROPERTY(Broken, broken).Annotate(AopPrefAttribute("", std::string("three")));
    ENG_AUTO_PROPERTY(Title, title).Annotate(AopPrefAttribute("", std::string("untitled")));
}
ENG_REGISTER(Purse) {
    ENG_ANNOTATE(Qv::Aop::AopClassAttribute::Of<PrefMessageHandler>());
    ENG_AUTO_PROPERTY(Shared, shared).Annotate(AopPrefAttribute("shared_coins"));
}

namespace {

class PrefBinding : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        file_ = eng::Paths::dataDir() / ("binding-" + std::to_string(n++) + ".db");
        eng::PrefStore::resetGlobal(file_);
    }
    void TearDown() override {
        // Lets go of the file before it is removed, so that the store does not still have it open.
        eng::PrefStore::resetGlobal();
        std::filesystem::remove(file_);
    }
    eng::PrefStore& store() { return eng::PrefStore::global(); }
    std::filesystem::path file_;
    // Created with the fixture, so it captures what is logged during SetUp as well as in the test
    // body.
    eng::LogCapture log;
};

TEST_F(PrefBinding, IntegersReadTheStoreAndOutliveTheirObject) {
    Wallet w;
    EXPECT_EQ(w.Coins(), 0);  // the field holds 42, the store nothing
    w.setCoins(5);
    EXPECT_EQ(w.coins, 5);
    EXPECT_EQ(store().getInt("Wallet__Coins", -1), 5);
    EXPECT_EQ(w.Coins(), 5);
    Wallet later;
    // This object's own field still holds 42, so the 5 can only come from the store.
    EXPECT_EQ(later.Coins(), 5);

    // A restart reads what was flushed.
    ASSERT_TRUE(store().flush());
    eng::PrefStore::resetGlobal(file_);
    EXPECT_EQ(Wallet().Coins(), 5);
}

TEST_F(PrefBinding, EveryPropertyHasItsOwnKey) {
    Wallet w;
    // Off is the beginning of Offset. Both are written before either is read, so keys that ran
    // into each other would show up as a wrong value.
    w.setOffset(1);
    w.setOff(2);
    EXPECT_EQ(w.Offset(), 1);
    EXPECT_EQ(w.Off(), 2);
    EXPECT_EQ(store().getInt("Wallet__Offset", -1), 1);
    EXPECT_EQ(store().getInt("Wallet__Off", -1), 2);

    // A key of its own lets two classes share one value; an empty key is the derived one.
    w.setShared(9);
    // The temporary Purse has 0 in its own field, so the 9 comes through shared_coins.
    EXPECT_EQ(Purse().Shared(), 9);
    EXPECT_EQ(store().getInt("shared_coins", -1), 9);
    w.setPlain(4);
    EXPECT_EQ(store().getInt("Wallet__Plain", -1), 4);
}

TEST_F(PrefBinding, StoredFormsByType) {
    Wallet w;
    w.setOn(true);
    EXPECT_EQ(store().getInt("Wallet__On", -1), 1);
    EXPECT_TRUE(w.On());
    // A stored 2 reads as false: the getter takes 1 for true, not just anything other than zero.
    store().setInt("Wallet__On", 2);
    EXPECT_FALSE(w.On());

    w.setName("Ally");
    EXPECT_EQ(store().getString("Wallet__Name"), "Ally");
    EXPECT_EQ(Wallet().Name(), "Ally");
    w.setRatio(0.25f);
    EXPECT_EQ(store().getFloat("Wallet__Ratio"), 0.25f);
    EXPECT_EQ(Wallet().Ratio(), 0.25f);
    // 2 to the power of 40 does not fit in 32 bits; 64-bit values are stored as decimal text, not
    // as integers.
    w.setBig(int64_t{1} << 40);
    EXPECT_EQ(store().getString("Wallet__Big"), "1099511627776");
    EXPECT_EQ(Wallet().Big(), int64_t{1} << 40);
    // The stored text pads each part to two digits, so month 3 becomes 03.
    w.setWhen(eng::DateTime{2024, 3, 5, 7, 8, 9});
    EXPECT_EQ(store().getString("Wallet__When"), "2024-03-05 07:08:09");
    EXPECT_EQ(Wallet().When(), (eng::DateTime{2024, 3, 5, 7, 8, 9}));

    // A double is neither stored nor replaced.
    w.setPrecise(2.5);
    EXPECT_FALSE(store().hasKey("Wallet__Precise"));
    EXPECT_EQ(w.Precise(), 2.5);
    // Passing over a type that is not stored is silent, and the writes and reads before it logged
    // nothing either.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefBinding, DefaultsAndFailures) {
    Wallet w;
    // Nothing has been written yet, so 3 and "untitled" are the annotated defaults; Name has none
    // and gives empty text.
    EXPECT_EQ(w.Lives(), 3);
    EXPECT_EQ(w.Title(), "untitled");
    EXPECT_EQ(w.Name(), "");

    struct Case {
        const char* what;
        std::function<bool(Wallet&)> readsRealValue;
        const char* logged;
    };
    // A 64-bit value is read as text, so a key never written gives "" and fails to parse, whereas
    // a missing 32-bit Coins simply reads as 0.
    const Case cases[] = {
        {"64-bit never written", [](Wallet& x) { return x.Big() == 77; }, "Wallet__Big \"\" is no 64-bit integer"},
        {"default of another type", [](Wallet& x) { return x.Broken() == 9; }, "default value of Wallet__Broken is no 32-bit integer"},
        {"unreadable date", [this](Wallet& x) {
             store().setString("Wallet__When", "soon");
             // Gives the field a known date, so the result can be told from a default DateTime.
             x.when = eng::DateTime{2000, 1, 1, 0, 0, 0};
             return x.When() == x.when;
         },
         "Wallet__When \"soon\" is no date and time"},
    };
    for (const Case& c : cases) {
        // Drops the lines of the case before; the two counts below then prove that the expected
        // line was logged once and nothing else with it.
        log.clear();
        EXPECT_TRUE(c.readsRealValue(w)) << c.what;
        EXPECT_EQ(log.count(c.logged), 1u) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
}

}  // namespace
