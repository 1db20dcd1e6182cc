// UI command chains run on pooled objects, and the screen roles that hand the rule
// from one screen to another.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/gameobjects/GameObjectPool.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/commands/UICommander.h"
#include "ui/roles/AbsUIEpic.h"

// Notes its run; ends at once, after `delay` seconds, or never.
class NoteCommand : public AbsUICommand {
    ENG_OBJECT(NoteCommand, AbsUICommand)
    std::vector<std::string>* notes = nullptr;
    // Seconds to wait before ending; zero or less ends the command inside Execute itself.
    float delay = 0;
    bool ends = true;
    // Writes down the target and reports the start before anything can end. When the command ends
    // at once, the next one in the chain runs inside this same call, so a whole chain of instant
    // commands finishes within the first Execute.
    void Execute(UICommander* commander) override {
        notes->push_back(gameObject()->name() + " on " + (go ? go->name() : "nothing"));
        OnState(onState, UICommandState::OnStart);
        // Without OnExecuteEnd the commander is never told to go on, which is how a test holds a
        // chain at this command.
        if (!ends) return;
        if (delay <= 0) return End(commander);
        StartRoutine(Later(commander));
    }
    // The finish is reported before the commander is told, because OnExecuteEnd may start the next
    // command straight away. Swapped, "B on A" would be noted ahead of "a finished".
    void End(UICommander* commander) {
        OnState(onState, UICommandState::OnFinished);
        OnExecuteEnd(commander);
    }
    eng::Routine Later(UICommander* commander) {
        co_yield eng::WaitSeconds{delay};
        End(commander);
    }
};
ENG_REGISTER(NoteCommand) {}

namespace {

// Shared by the screens and the overlay, which the epic creates itself and which have no link to
// the fixture. RolesTest clears it before each epic is built.
std::vector<std::string> gRoles;

// Writes one line per callback, so a test can compare both who was told and in which order.
class Screen : public AbsUIDominator {
public:
    explicit Screen(std::string key) : key_(std::move(key)) {}
    std::string KeyName() const override { return key_; }
    void Usurp(AbsUIEpic*, AbsUIDominator* from, const std::any& info) override {
        Note("rules, from " + Of(from), info);
    }
    void Usurped(AbsUIEpic*, AbsUIDominator* by, const std::any& info) override { Note("loses to " + Of(by), info); }
    void Suppress(AbsUIEpic*, AbsUIDominator* s, const std::any& info) override { Note("rules again over " + Of(s), info); }
    void Suppressed(AbsUIEpic*, AbsUIDominator* by, const std::any& info) override {
        Note("pushed back by " + Of(by), info);
    }
    void Assist(AbsUIEpic*, AbsUIMinister* m, const std::any& info) override { Note("gets " + Of(m), info); }
    void Retire(AbsUIEpic*, AbsUIMinister* m, const std::any& info) override { Note("drops " + Of(m), info); }

    // Accepts null, as the first ruler has no one to take over from. Public because Overlay uses
    // it too.
    static std::string Of(const AbsUICharacter* c) { return c ? c->Name() : "none"; }

private:
    void Note(const std::string& what, const std::any& info) {
        std::string text = Name() + " " + what;
        // Only an int payload is added to the line: std::any(7) gives " #7", while an empty
        // payload adds nothing.
        if (const int* n = std::any_cast<int>(&info)) text += " #" + std::to_string(*n);
        gRoles.push_back(text);
    }
    std::string key_;
};

class Overlay : public AbsUIMinister {
public:
    std::string KeyName() const override { return "M"; }
    void Assist(AbsUIEpic*, AbsUIDominator* d, const std::any&) override { gRoles.push_back("M joins " + Screen::Of(d)); }
    void Retire(AbsUIEpic*, AbsUIDominator* d, const std::any&) override { gRoles.push_back("M leaves " + Screen::Of(d)); }
};

}  // namespace

// Screens A, B and C with A first, and the overlay M.
class ThreeScreens : public AbsUIEpic {
    ENG_OBJECT(ThreeScreens, AbsUIEpic)
    Dominator GenOriginator() override { return std::make_shared<Screen>("A"); }
    // Lists "A" as well, as an object separate from the one GenOriginator makes. The tests compare
    // screens by pointer, so they also require that the epic settles on one object for each key.
    std::map<std::string, Dominator> GenOppositions() override {
        std::map<std::string, Dominator> all;
        for (const char* k : {"A", "B", "C"}) all[k] = std::make_shared<Screen>(k);
        return all;
    }
    std::map<std::string, Minister> GenMinisters() override { return {{"M", std::make_shared<Overlay>()}}; }
};
ENG_REGISTER(ThreeScreens) {}

namespace {

class CommandsTest : public UiTest {
protected:
    // Makes a command on a pooled object of the same name, so it can be found by name and also
    // serve as the target of another. `notes` must be set before it runs, since Execute
    // dereferences it unchecked.
    NoteCommand* Command(const std::string& name, float delay = 0, bool ends = true) {
        eng::GameObject* g = Child(name);
        GameObjectPool::Instance()->Add(g);
        auto* c = g->AddComponent<NoteCommand>();
        c->notes = &notes;
        c->delay = delay;
        c->ends = ends;
        return c;
    }
    UICommander* commander() { return UICommander::Instance(); }
    // The returned callback writes into the same list as the commands, which puts state changes
    // and runs in one sequence. Any state other than OnStart is noted as finished.
    AbsUICommand::OnStateFn Track(const std::string& who) {
        return [this, who](UICommandState s) {
            notes.push_back(who + (s == UICommandState::OnStart ? " started" : " finished"));
        };
    }

    std::vector<std::string> notes;
};

TEST_F(CommandsTest, ChainRunsEachCommandWhenTheOneBeforeEnds) {
    NoteCommand* a = Command("A");
    NoteCommand* b = Command("B", 0.5f);
    NoteCommand* c = Command("C");
    // A pooled object with no command on it is enough to be a target.
    GameObjectPool::Instance()->Add(Child("Target"));
    commander()->Execute({UICommandSeq("Target", a, Track("a")), UICommandSeq("A", b, Track("b")),
                          UICommandSeq("unlisted", c, Track("c"))});
    // A ended at once, so B has already started, but its 0.5 s wait keeps C from running.
    EXPECT_EQ(notes, (std::vector<std::string>{"A on Target", "a started", "a finished", "B on A", "b started"}));
    engine->StepSeconds(0.6f);
    // "unlisted" is not in the pool, yet in a chain the command still runs, with a null target.
    EXPECT_EQ(notes, (std::vector<std::string>{"A on Target", "a started", "a finished", "B on A", "b started",
                                               "b finished", "C on nothing", "c started", "c finished"}));
}

TEST_F(CommandsTest, CommandThatNeverEndsStopsTheChain) {
    NoteCommand* a = Command("A", 0, false);
    NoteCommand* b = Command("B");
    commander()->Execute({UICommandSeq("A", a), UICommandSeq("B", b)});
    engine->Step(10);
    // No callbacks were passed, so the run itself is the only line, and B is still waiting after
    // 10 frames.
    EXPECT_EQ(notes, (std::vector<std::string>{"A on A"}));
}

TEST_F(CommandsTest, ChainThatWouldNeverEndIsRefusedOrCut) {
    NoteCommand* a = Command("A");
    NoteCommand* b = Command("B");
    EXPECT_THROW(commander()->Execute(std::vector<UICommandSeq>{}), std::invalid_argument);
    EXPECT_THROW(commander()->Execute({UICommandSeq("A", a), UICommandSeq("B", nullptr)}), std::invalid_argument);
    // The same command twice would link A to B and B back to A, a ring without an end.
    EXPECT_THROW(commander()->Execute({UICommandSeq("A", a), UICommandSeq("B", b), UICommandSeq("A", a)}),
                 std::invalid_argument);
    // The whole chain is checked before its first step runs; otherwise A would have left a note in
    // the second and third calls.
    EXPECT_TRUE(notes.empty());

    // A then B leaves A linked to B; B then A would come back round through that link.
    commander()->Execute({UICommandSeq("A", a), UICommandSeq("B", b)});
    notes.clear();
    commander()->Execute({UICommandSeq("B", b), UICommandSeq("A", a)});
    EXPECT_EQ(notes, (std::vector<std::string>{"B on B", "A on A"}));
    // The old link from A to B has been cut, so the chain stops at A.
    EXPECT_EQ(a->nextCommand.get(), nullptr);

    // A successor outside the chain is kept: the last step hands on to it.
    NoteCommand* after = Command("After");
    b->nextCommand = after;
    notes.clear();
    commander()->Execute({UICommandSeq("A", a), UICommandSeq("B", b)});
    // The extra command was given no target by the chain, hence "nothing".
    EXPECT_EQ(notes, (std::vector<std::string>{"A on A", "B on B", "After on nothing"}));
}

TEST_F(CommandsTest, SingleCommandsByNameAndAfterADelay) {
    NoteCommand* a = Command("A");
    commander()->Execute("A", Track("a"));
    // Run by name alone, the command gets the commander's own object as its target.
    EXPECT_EQ(notes, (std::vector<std::string>{"A on _UICommander", "a started", "a finished"}));

    notes.clear();
    commander()->Execute("nowhere");
    // Unlike a step in a chain, a single command whose target name is unknown does not run at all.
    commander()->Execute("nowhere", a);
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(logs.contains("no command on a pooled object \"nowhere\""));

    Command("B");
    commander()->Execute("B", 0.5f);
    // The timers run independently: this one is due at 0.25 s and the one started before it at 0.5
    // s. After 0.3 s only A has run, and after 0.6 s both have.
    commander()->Execute("B", a, 0.25f);
    engine->StepSeconds(0.3f);
    EXPECT_EQ(notes, (std::vector<std::string>{"A on B"}));
    engine->StepSeconds(0.3f);
    EXPECT_EQ(notes, (std::vector<std::string>{"A on B", "B on _UICommander"}));
}

class RolesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gRoles.clear();
        epic = Child("Epic")->AddComponent<ThreeScreens>();
        // The epic hands the rule to its first screen during this frame, so every test begins with
        // A ruling and that line already in gRoles.
        engine->Step(1);
    }
    std::string Ruler() const { return epic->potentate ? epic->potentate->Name() : "none"; }
    ThreeScreens* epic = nullptr;
};

TEST_F(RolesTest, RuleMovesOnAndComesBack) {
    EXPECT_EQ(gRoles, (std::vector<std::string>{"A rules, from none"}));
    gRoles.clear();

    epic->Usurp("B");
    EXPECT_EQ(Ruler(), "B");
    // The new ruler is told first and the old one second. The same order holds when the rule goes
    // back.
    EXPECT_EQ(gRoles, (std::vector<std::string>{"B rules, from A", "A loses to B"}));
    EXPECT_EQ(epic->FindDominator("B")->Predecessor(), epic->FindDominator("A"));
    EXPECT_EQ(epic->FindDominator("A")->Usuper(), epic->FindDominator("B"));

    gRoles.clear();
    // Without names the rule returns from the current ruler to its predecessor, and the payload
    // reaches both screens.
    epic->Suppress(std::any(7));
    EXPECT_EQ(Ruler(), "A");
    EXPECT_EQ(gRoles, (std::vector<std::string>{"A rules again over B #7", "B pushed back by A #7"}));
    // Going back does not undo the link: B still has A as its predecessor after losing the rule.
    EXPECT_EQ(epic->FindDominator("B")->Predecessor(), epic->FindDominator("A"));

    // The ruling screen again, or a name no screen has: nothing happens, nothing is logged.
    gRoles.clear();
    logs.clear();
    epic->Usurp("A");
    epic->Usurp("Z");
    EXPECT_TRUE(gRoles.empty());
    EXPECT_EQ(Ruler(), "A");
    EXPECT_FALSE(logs.contains("usurper.Name:A"));
}

TEST_F(RolesTest, NamedFormsFallBackToThePredecessor) {
    epic->Usurp("B");
    // B is ruling here, but the named form records A as C's predecessor, which decides what the
    // next call falls back on.
    epic->Usurp("C", "A", std::any(1));  // C takes the rule from A, whoever rules
    EXPECT_EQ(Ruler(), "C");
    EXPECT_EQ(epic->FindDominator("C")->Predecessor(), epic->FindDominator("A"));
    gRoles.clear();
    // The empty second name is filled from C's predecessor link. C already rules, and both screens
    // are still told.
    epic->Suppress("C", "", std::any(2));  // C's predecessor, A, is pushed back
    EXPECT_EQ(gRoles, (std::vector<std::string>{"C rules again over A #2", "A pushed back by C #2"}));
}

TEST_F(RolesTest, OverlayJoinsAndLeavesTheRulingScreen) {
    gRoles.clear();
    epic->Assist("M");
    EXPECT_EQ(gRoles, (std::vector<std::string>{"A gets M", "M joins A"}));
    // The joined overlay is recorded in two places, on the ruling screen and on the epic, and
    // Retire has to clear both.
    EXPECT_EQ(epic->FindDominator("A")->minister, epic->FindMinister("M"));
    EXPECT_EQ(epic->minister, epic->FindMinister("M"));

    gRoles.clear();
    epic->Retire("M");
    EXPECT_EQ(gRoles, (std::vector<std::string>{"A drops M", "M leaves A"}));
    // After leaving, the overlay is still remembered here, although it is no longer the current
    // one.
    EXPECT_EQ(epic->lastMinister, epic->FindMinister("M"));
    EXPECT_EQ(epic->minister, nullptr);
    EXPECT_EQ(epic->FindDominator("A")->minister, nullptr);
}

}  // namespace
