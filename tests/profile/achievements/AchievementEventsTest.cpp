/*
 * Writes annotated properties through their setters and checks what the achievement handler does
 * with the event types named in the annotations: which are asked, in what order, what is posted
 * and what is stored. The sample events report to a shared global tape because the handler makes
 * their instances itself. An event that happens is posted and marked in the store under its key
 * plus _d; a reward that was paid is marked under the key plus _r. The last test runs the
 * demonstration component inside an engine instead.
 */
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "profile/achievements/AbsAchievement.h"
#include "profile/achievements/AchievementAttribute.h"
#include "tests/profile/achievements/AchievementFixture.h"

namespace AchievementSamples {

// What the events saw, in order.
inline std::vector<std::string> tape;

// Happens at 10 or more. Notes the value it is given and, at that moment, the
// achievement's field and the stored value, to show where in the chain it runs.
class TenWins : public Qv::Achievements::AbsAchievementEvent {
    ENG_CLASS(TenWins, Qv::Achievements::AbsAchievementEvent)
    static inline bool failReward = false;
    // Static, since a test does not construct the event and cannot hand it a probe. When set, its
    // text is appended to the OnHappen entry.
    static inline std::function<std::string()> seen;
    bool OnHappen(const std::any& value) override {
        // The cast needs the exact type: a property that uses this event must be an int32_t, or
        // std::bad_any_cast is thrown.
        const int v = std::any_cast<int32_t>(value);
        tape.push_back("TenWins.OnHappen(" + std::to_string(v) + ")" + (seen ? seen() : ""));
        return v >= 10;
    }
    void OnReward() override {
        tape.push_back("TenWins.OnReward");
        if (failReward) throw std::runtime_error("the reward could not be given");
    }
};

// Overrides the key, so its mark is first_win_d, while TenWins keeps the default and is marked as
// TenWins_d. Its low threshold of 1 lets one write complete it and leave TenWins open.
class FirstWin : public Qv::Achievements::AbsAchievementEvent {
    ENG_CLASS(FirstWin, Qv::Achievements::AbsAchievementEvent)
    std::string GetKey() const override { return "first_win"; }
    bool OnHappen(const std::any& value) override {
        tape.push_back("FirstWin.OnHappen");
        return std::any_cast<int32_t>(value) >= 1;
    }
    void OnReward() override { tape.push_back("FirstWin.OnReward"); }
};

// Fails while deciding, unlike TenWins with failReward, which fails while paying. It shows that
// one event's exception does not stop the events listed after it.
class Exploding : public Qv::Achievements::AbsAchievementEvent {
    ENG_CLASS(Exploding, Qv::Achievements::AbsAchievementEvent)
    bool OnHappen(const std::any&) override { throw std::runtime_error("Exploding cannot decide"); }
    void OnReward() override {}
};

// Listed as an event type by mistake.
struct NotAnEvent {
    ENG_CLASS(NotAnEvent, void)
    virtual ~NotAnEvent() = default;
};

class Progress : public Qv::Achievements::AbsAchievement {
    ENG_CLASS(Progress, Qv::Achievements::AbsAchievement)
    QV_AOP_PROPERTY(int32_t, wins)
    QV_AOP_PROPERTY(int32_t, losses)
    QV_AOP_PROPERTY(int32_t, broken)
    int32_t wins_ = 0, losses_ = 0, broken_ = 0;
};

}  // namespace AchievementSamples

using namespace AchievementSamples;
using Qv::Achievements::AbsAchievementEvent;
using Qv::Achievements::AchievementAttribute;

ENG_REGISTER(AchievementSamples::TenWins) {}
ENG_REGISTER(AchievementSamples::FirstWin) {}
ENG_REGISTER(AchievementSamples::Exploding) {}
ENG_REGISTER(AchievementSamples::NotAnEvent) {}
ENG_REGISTER(AchievementSamples::Progress) {
    // The order of the list is the order in which the events are asked, and the tape comparisons
    // rely on it.
    ENG_AUTO_PROPERTY(wins, wins_).Annotate(AchievementAttribute::Of<FirstWin, TenWins>());
    // Left without an annotation on purpose: it is the control case for writes that must ask no
    // event.
    ENG_AUTO_PROPERTY(losses, losses_);
    // The three types that cannot work come before TenWins, so TenWins is reached only if the
    // handler carries on after each failure.
    ENG_AUTO_PROPERTY(broken, broken_)
        .Annotate(AchievementAttribute(
            {&NotAnEvent::StaticType, &AbsAchievementEvent::StaticType, &Exploding::StaticType, &TenWins::StaticType}));
}

namespace {

using Tape = std::vector<std::string>;
// Stored properties are keyed by the registered type name with dots, two underscores and the
// property name.
constexpr const char* kWinsKey = "AchievementSamples.Progress__wins";

class AchievementEvents : public AchievementFixture {
protected:
    void SetUp() override {
        AchievementFixture::SetUp();
        tape.clear();
        TenWins::failReward = false;
        TenWins::seen = nullptr;
    }
    // The probe captures the fixture, which dies with the test, while the static member lives on;
    // it has to be dropped here.
    void TearDown() override {
        TenWins::seen = nullptr;
        AchievementFixture::TearDown();
    }
    // Empties the tape as it returns it, so each comparison covers just what happened since the
    // previous call.
    Tape Take() { return std::exchange(tape, {}); }
    // Finds the handler's own instance by the address of its type. A write to a property that
    // names the type must come first, otherwise at() throws.
    AbsAchievementEvent& Made(const eng::TypeInfo& type) { return *Handler().achieveEventCache.at(&type); }

    // Held by pointer so that a test can replace it after restart() with a new object that has to
    // get its values from the store.
    std::unique_ptr<Progress> progress = Qv::Aop::ContextBoundObject::New<Progress>();
};

TEST_F(AchievementEvents, WritesCompleteEachNamedEventOnceAndAreStored) {
    // The fallback of -1 tells a key that was never stored from a stored 0.
    TenWins::seen = [this] {
        return " field " + std::to_string(progress->wins_) + " stored " + std::to_string(prefs().getInt(kWinsKey, -1));
    };
    progress->setwins(3);
    EXPECT_EQ(Take(), (Tape{"FirstWin.OnHappen", "TenWins.OnHappen(3) field 3 stored -1"}));
    ASSERT_EQ(posted.size(), 1u);
    // Compares addresses: the listener gets the very instance the handler caches, so a Reward() on
    // the posted event is a Reward() on that one.
    EXPECT_EQ(posted[0], &Made(FirstWin::StaticType()));
    EXPECT_EQ(prefs().getInt("first_win_d"), 1);
    EXPECT_FALSE(prefs().hasKey("TenWins_d"));

    // The event sees the new value in the field before the binding stores it.
    progress->setwins(12);
    EXPECT_EQ(Take(), (Tape{"TenWins.OnHappen(12) field 12 stored 3"}));
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1], &Made(TenWins::StaticType()));
    EXPECT_EQ(prefs().getInt("TenWins_d"), 1);
    EXPECT_EQ(prefs().getInt(kWinsKey), 12);

    progress->setwins(40);  // both done: neither is asked again
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(posted.size(), 2u);

    // Reads and unannotated writes pass the handler without effect.
    progress->setlosses(5);
    EXPECT_EQ(progress->wins(), 40);
    EXPECT_TRUE(Take().empty());

    // Across a restart the property and the marks stay.
    restart();
    // restart() emptied the event cache, so the handler has to make new instances. That they are
    // not asked about 41 can only come from the stored _d marks.
    progress = Qv::Aop::ContextBoundObject::New<Progress>();
    EXPECT_EQ(progress->wins(), 40);
    progress->setwins(41);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(AchievementEvents, TheRewardIsPaidOnceAndOnlyOnceHappened) {
    progress->setwins(4);
    Take();
    // Refers into the handler's cache, which restart() clears, so it must not be used after the
    // restart below.
    AbsAchievementEvent& ten = Made(TenWins::StaticType());
    ten.Reward();  // not happened yet
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(ten.IsRewarded());
    EXPECT_TRUE(log.contains("TenWins has not happened yet"));

    progress->setwins(10);
    Take();
    TenWins::failReward = true;
    // The exception reaches the caller and no _r mark is left, so the mark must not be written
    // before OnReward has returned.
    EXPECT_THROW(ten.Reward(), std::runtime_error);
    EXPECT_FALSE(ten.IsRewarded());  // still to be claimed
    EXPECT_FALSE(prefs().hasKey("TenWins_r"));

    TenWins::failReward = false;
    ten.Reward();
    ten.Reward();
    EXPECT_EQ(Take(), (Tape{"TenWins.OnReward", "TenWins.OnReward"}));  // the failed try, then the one paid
    EXPECT_EQ(prefs().getInt("TenWins_r"), 1);
    restart();
    progress = Qv::Aop::ContextBoundObject::New<Progress>();
    progress->setwins(11);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AchievementEvents, MarksCountOnlyWhenTheyHoldExactlyOne) {
    // The 2 is not taken as done: TenWins is asked about 20, happens, and its mark is overwritten
    // with 1.
    prefs().setInt("TenWins_d", 2);
    progress->setwins(20);
    EXPECT_EQ(Take(), (Tape{"FirstWin.OnHappen", "TenWins.OnHappen(20)"}));
    EXPECT_EQ(prefs().getInt("TenWins_d"), 1);
}

TEST_F(AchievementEvents, ABrokenEventTypeIsLoggedAndTheOthersStillRun) {
    // 15 is enough for TenWins, the last of the four listed types, so its entry and mark show that
    // the whole list was worked through.
    progress->setbroken(15);
    EXPECT_EQ(Take(), (Tape{"TenWins.OnHappen(15)"}));
    EXPECT_EQ(prefs().getInt("TenWins_d"), 1);
    EXPECT_EQ(prefs().getInt("AchievementSamples.Progress__broken"), 15);  // the write itself went through
    EXPECT_EQ(progress->broken_, 15);
    EXPECT_EQ(log.count("AchievementSamples.NotAnEvent is no achievement event"), 1u);
    EXPECT_EQ(log.count("AbsAchievementEvent cannot be made without arguments"), 1u);
    EXPECT_EQ(log.count("Exploding cannot decide"), 1u);

    // The type that is no event stays cached as none, and fails again.
    progress->setbroken(16);
    EXPECT_EQ(log.count("AchievementSamples.NotAnEvent is no achievement event"), 2u);
    EXPECT_EQ(Handler().achieveEventCache.count(&NotAnEvent::StaticType()), 1u);
}

TEST_F(AchievementEvents, TheDemonstrationComponentRunsTheDailyBonusAndClaimsItsEvent) {
    eng::Engine engine;
    (new eng::GameObject("demo"))->AddComponent<AchievementTest>();
    engine.Step(1);
    auto& demo = AchievementTest::Achievement::GetInstance();
    EXPECT_EQ(prefs().getString("AchievementTest.Achievement__testLast"), "2026-03-01 10:00:00");
    EXPECT_EQ(prefs().getString("DailyBonusEvent_daily"),
              "Available,Unavailable,Unavailable,Unavailable,Unavailable,Unavailable,Unavailable");
    EXPECT_EQ(prefs().getString("DailyBonusEvent_time"), "2026-03-01 00:00:00");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(dynamic_cast<AchievementTest::TestDailyBonus*>(posted[0]), nullptr);

    // Its daily rewards are not implemented: a claim fails and leaves the day to claim.
    EXPECT_THROW(posted[0]->Reward(), std::logic_error);
    EXPECT_TRUE(prefs().getString("DailyBonusEvent_daily").starts_with("Available,"));

    // Drops the lines logged by the start-up and the failed claim, so the counts below belong to
    // the two writes alone.
    log.clear();
    demo.settestInt(7);
    demo.settestInt(8);
    EXPECT_EQ(log.count("Happen:7"), 1u);
    EXPECT_EQ(log.count("Happen:8"), 0u);
    EXPECT_EQ(log.count("OnReward"), 1u);
    EXPECT_EQ(prefs().getInt("TestAchievement_d"), 1);
    // The test makes no Reward() call for this event, so the claim is made in the course of the
    // writes themselves.
    EXPECT_EQ(prefs().getInt("TestAchievement_r"), 1);
    EXPECT_EQ(demo.testInt(), 8);

    // A later start on the same day changes nothing; on the next day day 1 opens.
    engine.NewScene("again");
    (new eng::GameObject("demo"))->AddComponent<AchievementTest>();
    engine.Step(1);
    // One post came from the daily bonus at the first start and one from the write of 7; the
    // second start adds none.
    EXPECT_EQ(posted.size(), 2u);
    // Moves the clock from 10:00 on 1 March to 10:00 on 2 March. Day 0 is still Available then
    // because its claim failed.
    clock->advance(24 * 3600);
    engine.NewScene("tomorrow");
    (new eng::GameObject("demo"))->AddComponent<AchievementTest>();
    engine.Step(1);
    EXPECT_EQ(posted.size(), 3u);
    EXPECT_TRUE(prefs().getString("DailyBonusEvent_daily").starts_with("Available,Available,Unavailable"));
}

}  // namespace
