/*
 * Writes properties of a sample object on a worker and checks which analytics events their
 * annotations produce. The class annotation attaches the message handler, and each property
 * annotation gives the event name and the way the value becomes parameters. Events come from
 * writes made through BeginSetProperty; the plain setters run the same properties without logging.
 * Once-only events leave a mark in the preference store, so each test gets a store file of its
 * own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/Paths.h"
#include "engine/analytics/Analytics.h"
#include "engine/prefs/PrefStore.h"
#include "framework/aop/AopClassAttribute.h"
#include "framework/aop/AsyncCall.h"
#include "framework/aop/ContextBoundObject.h"
#include "profile/aop/AopZendalBoolAttribute.h"
#include "profile/aop/AopZendalClassAttribute.h"
#include "profile/aop/AopZendalIntAttribute.h"
#include "profile/aop/ZendalMessageHandler.h"

namespace ZendalSamples {

struct Outfit {
    ENG_STRUCT(Outfit)
    std::string hat = "cap";
    int color = 3;
    // Static, yet sent along with the instance fields, since it is registered like them.
    static inline int version = 2;
    int secret = 9;
};

class Player : public Qv::Aop::ContextBoundObject {
    ENG_CLASS(Player, Qv::Aop::ContextBoundObject)
    QV_AOP_PROPERTY(int, Tutorial)
    QV_AOP_PROPERTY(bool, Sound)
    QV_AOP_PROPERTY(bool, Music)
    QV_AOP_PROPERTY(int, Level)
    QV_AOP_PROPERTY(Outfit, Look)
    QV_AOP_PROPERTY(std::string, Name)

    // Writes the property on a worker and waits for it.
    template <typename V>
    void Write(const char* property, V v) {
        // The any holds exactly the type V, so a string property needs a std::string argument; a
        // bare literal would put a const char* in it. Waiting here lets a test read the events and
        // fields straight after the call.
        Qv::Aop::AsyncCall::Wait(BeginSetProperty(property, std::any(std::move(v))));
    }

    int tutorial = 0, level = 0;
    bool sound = false, music = false;
    Outfit look;
    std::string name;
};

}  // namespace ZendalSamples

using namespace ZendalSamples;
using namespace Qv::Aop;

ENG_REGISTER(ZendalSamples::Outfit) {
    ENG_FIELD(hat);
    ENG_FIELD(color);
    ENG_FIELD(version);
    // Public in C++ but registered as private, and the registration is what keeps it out of the
    // event parameters.
    ENG_FIELD(secret).Private();
}
ENG_REGISTER(ZendalSamples::Player) {
    ENG_ANNOTATE(AopClassAttribute::Of<ZendalMessageHandler>());
    // The true asks for once-only logging. Music below leaves it out, to show the same kind of
    // annotation without the limit.
    ENG_AUTO_PROPERTY(Tutorial, tutorial).Annotate(AopZendalAttribute("Tutorial_Done", true));
    ENG_AUTO_PROPERTY(Sound, sound).Annotate(AopZendalBoolAttribute("Sound_Switch", true));
    ENG_AUTO_PROPERTY(Music, music).Annotate(AopZendalBoolAttribute("Music_Switch"));
    ENG_AUTO_PROPERTY(Level, level).Annotate(AopZendalIntAttribute("Level_Reached", {10, 20, 30}));
    ENG_AUTO_PROPERTY(Look, look).Annotate(AopZendalClassAttribute("Look_Changed"));
    // Has no annotation, so a write on a worker can be shown to log nothing by itself.
    ENG_AUTO_PROPERTY(Name, name);
}

namespace {

using Params = eng::Analytics::Params;

class AnalyticsByAnnotation : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts up over the whole process, giving zendal-0.db, zendal-1.db and so on. With a
        // shared file, a once-only mark from one test would silence the event in another.
        static std::atomic<int> n{0};
        file_ = eng::Paths::dataDir() / ("zendal-" + std::to_string(n++) + ".db");
        eng::PrefStore::resetGlobal(file_);
        eng::Analytics::setFile("");
    }
    void TearDown() override {
        // Moves the global store off the test's file before the file is removed.
        eng::PrefStore::resetGlobal();
        std::filesystem::remove(file_);
    }
    // Each event as its name, with its parameters when it has them.
    std::vector<std::pair<std::string, Params>> Events() {
        std::vector<std::pair<std::string, Params>> out;
        for (const auto& e : analytics.events()) out.emplace_back(e.name, e.params);
        // Clearing after the copy makes each call return just the events since the previous one.
        analytics.clear();
        return out;
    }
    std::filesystem::path file_;
    eng::AnalyticsRecorder analytics;
    Player player;
};

TEST_F(AnalyticsByAnnotation, OnceOnlyEventsAreLoggedOncePerInstall) {
    player.Write("Tutorial", 1);
    EXPECT_EQ(Events(), (std::vector<std::pair<std::string, Params>>{{"Tutorial_Done", {}}}));
    EXPECT_EQ(eng::PrefStore::global().getInt("Tutorial_Done"), 1);
    player.Write("Tutorial", 2);
    ASSERT_TRUE(eng::PrefStore::global().flush());
    eng::PrefStore::resetGlobal(file_);
    // A new object and a reopened store still log nothing, so the memory of the event lies in the
    // file and not in the Player. The 3 goes to this temporary, which is why player keeps 2.
    Player().Write("Tutorial", 3);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(player.tutorial, 2);

    // The bool kind logs the bare event once, its parameter event every time.
    player.Write("Sound", true);
    player.Write("Sound", false);
    EXPECT_EQ(Events(), (std::vector<std::pair<std::string, Params>>{{"Sound_Switch", {}},
                                                                    {"Sound_Switch", {{"Sound_Switch", "True"}}},
                                                                    {"Sound_Switch", {{"Sound_Switch", "False"}}}}));
    player.Write("Music", true);
    player.Write("Music", true);
    // Two writes, each with a bare event and a parameter event, make 4; writing the same value
    // again counts as well.
    EXPECT_EQ(Events().size(), 4u);
}

TEST_F(AnalyticsByAnnotation, RangeLabelsSayWhereTheValueLies) {
    struct Case {
        int value;
        const char* label;
    };
    // A bound belongs to the range it opens: 9 is below the first bound and gives 10-, 10 gives
    // 10~20, and 30, the last bound, gives 30+.
    const Case cases[] = {{-5, "10-"}, {9, "10-"}, {10, "10~20"}, {19, "10~20"}, {25, "20~30"}, {30, "30+"}, {99, "30+"}};
    for (const Case& c : cases) {
        player.Write("Level", c.value);
        EXPECT_EQ(Events(), (std::vector<std::pair<std::string, Params>>{{"Level_Reached", {}},
                                                                        {"Level_Reached", {{"Level_Reached", c.label}}}}))
            << c.value;
    }
    // Without bounds there is no range to name and the label is 0; a single bound has no middle
    // range, so 7 goes straight to 7+.
    EXPECT_EQ(AopZendalIntAttribute("x").RangeLabel(5), "0");
    EXPECT_EQ(AopZendalIntAttribute("x", {7}).RangeLabel(7), "7+");
}

TEST_F(AnalyticsByAnnotation, ClassKindSendsThePublicFieldsOfTheWrittenObject) {
    Outfit o;
    // Differs from the default cap, so the expected crown proves that the parameters come from the
    // new value and not from the one being replaced.
    o.hat = "crown";
    player.Write("Look", o);
    EXPECT_EQ(Events(), (std::vector<std::pair<std::string, Params>>{
                            {"Look_Changed", {}}, {"Look_Changed", {{"hat", "crown"}, {"color", "3"}, {"version", "2"}}}}));
    EXPECT_EQ(player.look.hat, "crown");
}

TEST_F(AnalyticsByAnnotation, SynchronousAndUnannotatedWritesLogNothing) {
    // Level and Sound are annotated, but these setters run on the calling thread and bypass the
    // logging. No once-only mark is left either, so a later worker write of Sound can still log
    // its first event.
    player.setLevel(12);
    player.setSound(true);
    player.Write("Name", std::string("Ally"));
    EXPECT_EQ(player.Level(), 12);
    EXPECT_EQ(player.name, "Ally");
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(eng::PrefStore::global().hasKey("Sound_Switch"));
}

}  // namespace
