/*
 * Checks which keys the profile's setters write, which events they raise and in what order, and
 * how an event behaves when its listeners are added, removed or throw. A Tape attached to the
 * profile collects events and analytics as text, so a whole sequence is compared at once.
 * Listeners run inside the setter that raises the event, which is why they can still read the old
 * value and why an exception from one leaves the setter's remaining steps undone.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/profile/Tape.h"

namespace {

using Corvel::Constant::MyEnvironment;
using Entries = std::vector<std::string>;

class ProfileEventsTest : public ProfileTest {};

// Each setter: the keys it writes with their texts, and the events it raises in order.
TEST_F(ProfileEventsTest, SettersWriteTheirKeysAndRaiseTheirEvents) {
    // keys must name each entry the action adds, because the growth of the store is compared with
    // its length. An empty events list means that nothing may be raised.
    struct Case {
        const char* name;
        std::function<void(MyEnvironment&)> act;
        std::vector<std::pair<std::string, std::string>> keys;
        Entries events;
    };
    // Each row starts from a fresh profile with character 1, so setCloth(3) writes jilu:clothes_1
    // and reports cloth_1_3. setCharacter(2) also stores the new character's cloth and raises the
    // cloth event before the character event. setDiamond(-3) is stored as given, without a lower
    // bound.
    const Case cases[] = {
        {"Character", [](MyEnvironment& e) { e.setCharacter(2); },
         {{"character_num", "2"}, {"jilu:clothes_2", "1"}},
         {"onClothChange(cloth_2_1)", "onCharacterChange(char_2)"}},
        {"Cloth", [](MyEnvironment& e) { e.setCloth(3); }, {{"jilu:clothes_1", "3"}}, {"onClothChange(cloth_1_3)"}},
        {"Item", [](MyEnvironment& e) { e.setItem(3); }, {{"daojujilu", "3"}}, {"onItemChange(3)"}},
        {"Voice", [](MyEnvironment& e) { e.setVoice(false); }, {{"voice", "False"}}, {"onVoiceChange(false)"}},
        {"Notifacation", [](MyEnvironment& e) { e.setNotifacation(true); }, {{"notifacation", "True"}}, {}},
        {"Replay", [](MyEnvironment& e) { e.setReplay(true); }, {{"replay", "True"}}, {}},
        {"Invert", [](MyEnvironment& e) { e.setInvert(-1); }, {{"invert", "-1"}}, {}},
        {"ID", [](MyEnvironment& e) { e.setID("p-1"); }, {{"obj_id", "p-1"}}, {}},
        {"Name", [](MyEnvironment& e) { e.setName("Ally"); }, {{"name", "Ally"}}, {}},
        {"Rate", [](MyEnvironment& e) { e.Rate(); }, {{"rate", "True"}}, {}},
        {"ChangeAddFree", [](MyEnvironment& e) { e.ChangeAddFree(); }, {{"add_free", "True"}}, {}},
        {"Cash", [](MyEnvironment& e) { e.setCash(5); }, {{"cash", "5"}}, {"onResourcesChange"}},
        {"Diamond", [](MyEnvironment& e) { e.setDiamond(-3); }, {{"diamond", "-3"}}, {"onResourcesChange"}},
        {"Scene", [](MyEnvironment& e) { e.setScene(1); }, {{"Scene_Num", "1"}},
         {"onLevelChange(1)", "onHandleAction(1)"}},
        {"Lv", [](MyEnvironment& e) { e.setLv(4); }, {}, {"onLevelChange(4)"}},
        {"Star", [](MyEnvironment& e) { e.setStar(5); }, {{"star_num", "5"}}, {}},
        {"Level_record", [](MyEnvironment& e) { e.setLevel_record(7); }, {{"level_record", "7"}}, {}},
        {"Endless_Meter", [](MyEnvironment& e) { e.setEndless_Meter(120); }, {{"endless_top_meter", "120"}}, {}},
        {"NoviceguidanceFinish", [](MyEnvironment& e) { e.NoviceguidanceFinish(); },
         {{"Novice", "yes"}, {"achievement01have", "0"}, {"achievement01complete", "1"}},
         {"Achievement_Complete{day=0,id=Complete tutorial}", "Tutorial_Complete{type=-1}"}},
        {"yindaojiesu", [](MyEnvironment& e) { e.yindaojiesu(); }, {{"yindao", "1"}}, {}},
        {"Yindaodaoju", [](MyEnvironment& e) { e.Yindaodaoju(); }, {{"yindaodaoju", "1"}}, {}},
        {"VideoInit", [](MyEnvironment& e) { e.VideoInit(true); }, {}, {"onViedoInit(true)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        eng::PrefStore::global().deleteAll();
        MyEnvironment& e = env();
        // Attached after the profile is built, so the tape holds what the action causes. It ends
        // with the loop body, before the next restart() drops the profile it was given.
        Tape tape(e);
        size_t before = eng::PrefStore::global().size();
        c.act(e);
        for (const auto& [k, v] : c.keys) EXPECT_EQ(stored(k), v) << k;
        // The store was emptied for this row, so the listed keys are new and the size must grow by
        // exactly their number; an extra write under another key fails here.
        EXPECT_EQ(eng::PrefStore::global().size(), before + c.keys.size());
        EXPECT_EQ(tape.entries, c.events);
    }
    // restart() keeps the host, so its calls add up over the rows: one Notification call in total,
    // made by the setNotifacation(true) row.
    ASSERT_EQ(host->count("Notification"), 1u);
    for (const auto& call : host->calls())
        if (call.method == "Notification") {
            EXPECT_EQ(call.arg, eng::HostValue(true));
        }
}

// An event carries the new value while the profile still answers with the old one, so a listener
// can compare the two. Assigning before raising would break such listeners.
TEST_F(ProfileEventsTest, ListenersSeeTheOldValueWhileTheChangeIsRaised) {
    MyEnvironment& e = env();
    int sceneSeen = 0, itemSeen = 0, levelSeen = 0;
    e.onHandleAction.add(this, [&](int) { sceneSeen = e.Scene(); });
    e.onItemChange.add(this, [&](int) { itemSeen = e.Item(); });
    e.onLevelChange.add(this, [&](int) { levelSeen = e.Lv(); });
    e.setLv(6);
    EXPECT_EQ(levelSeen, 1);
    // The level event is raised first and sees level 6, then the scene event sees scene 1;
    // afterwards the profile stands at scene 3, level 1.
    e.setScene(3);
    EXPECT_EQ(sceneSeen, 1);
    EXPECT_EQ(levelSeen, 6);  // onLevelChange(1) comes before the level goes back to 1
    EXPECT_EQ(e.Lv(), 1);
    e.setItem(4);
    EXPECT_EQ(itemSeen, 1);
    EXPECT_EQ(e.Item(), 4);
}

// Gives the tests a member function to register: remove() finds such a listener by object and
// method together, while a lambda is removed by its owner alone.
struct Counter {
    int calls = 0;
    void hit() { ++calls; }
};

TEST_F(ProfileEventsTest, RaiseCallsASnapshotAndRemovalTakesTheLastCopy) {
    MyEnvironment& e = env();
    Counter a, b, late;
    std::vector<std::string> order;
    e.onbuyPower.add(&a, &Counter::hit);
    e.onbuyPower.add(&b, &Counter::hit);
    e.onbuyPower.add(&a, &Counter::hit);  // the same listener twice
    EXPECT_EQ(e.onbuyPower.size(), 3u);
    e.onbuyPower.remove(&a, &Counter::hit);  // takes the last copy only
    // The list went from a, b, a to a, b, so each counter is hit once.
    e.onbuyPower.raise();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);

    // During a raise: removing b and adding late count from the next raise.
    e.onResourcesChange.add(this, [&] {
        order.push_back("first");
        e.onResourcesChange.remove(&b, &Counter::hit);
        e.onResourcesChange.add(&late, &Counter::hit);
    });
    e.onResourcesChange.add(&b, &Counter::hit);
    // The raise works on the list as it was at its start, the lambda and b. So b is still called,
    // going from 1 to 2, although the lambda has just removed it, and late has to wait.
    e.setCash(1);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(late.calls, 0);
    // Takes the lambda out before the next raise, which would otherwise add late a second time.
    // With late as the sole listener left, setCash(2) hits it once.
    e.onResourcesChange.remove(this);
    e.setCash(2);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(late.calls, 1);
    e.onbuyPower.remove(&b, &Counter::hit);
    e.onbuyPower.remove(&b, &Counter::hit);  // absent: nothing happens
    e.onbuyPower.remove(&a, &Counter::hit);
    EXPECT_TRUE(e.onbuyPower.empty());
}

TEST_F(ProfileEventsTest, AThrowingListenerEndsTheRaiseAndTheOperation) {
    MyEnvironment& e = env();
    Counter after;
    e.onClothChange.add(this, [](Corvel::Info::Clothes*) { throw std::runtime_error("listener failed"); });
    e.onClothChange.add(&after, [&](Corvel::Info::Clothes*) { after.hit(); });
    int characterEvents = 0;
    e.onCharacterChange.add(this, [&](Corvel::Info::Character*) { ++characterEvents; });
    // setCharacter(2) stores character_num and then raises the cloth event, whose first listener
    // throws. The exception passes through the raise and the setter to the caller, and the key
    // already written stays.
    EXPECT_THROW(e.setCharacter(2), std::runtime_error);
    EXPECT_EQ(after.calls, 0);
    EXPECT_EQ(characterEvents, 0);      // the setter's later steps did not run
    EXPECT_EQ(stored("character_num"), "2");  // its earlier ones did
}

}  // namespace
