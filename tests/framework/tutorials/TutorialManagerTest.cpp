/*
 * Checks how the tutorial manager runs chains of steps and remembers the finished ones. Three
 * small step types log their start and end to a global list. The manager gives each step a child
 * object, starts the first one not yet done and, when that ends, records it in the preferences and
 * starts the next at once. Ended objects go only when the engine steps, so some tests step a frame
 * before looking again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "framework/tutorials/TutorialManager.h"

namespace {

// Global because the manager creates the steps itself and the tests have no chance to hand them a
// log. SetUp empties it for each test.
std::vector<std::string> g_log;

class StepA : public Qv::Tutorials::AbsTutorial {
    ENG_OBJECT(StepA, Qv::Tutorials::AbsTutorial)
    void OnStart() override { g_log.push_back("A.start"); }
    void OnEnd() override { g_log.push_back("A.end"); }
};
class StepB : public Qv::Tutorials::AbsTutorial {
    ENG_OBJECT(StepB, Qv::Tutorials::AbsTutorial)
    void OnStart() override { g_log.push_back("B.start"); }
    void OnEnd() override { g_log.push_back("B.end"); }
};
class StepC : public Qv::Tutorials::AbsTutorial {
    ENG_OBJECT(StepC, Qv::Tutorials::AbsTutorial)
    void OnStart() override { g_log.push_back("C.start"); }
    void OnEnd() override { g_log.push_back("C.end"); }
};

}  // namespace

ENG_REGISTER(StepA) {}
ENG_REGISTER(StepB) {}
ENG_REGISTER(StepC) {}

namespace {

using Lines = std::vector<std::string>;
using Qv::Tutorials::AbsTutorial;
using Qv::Tutorials::TutorialManager;

struct TutorialManagerTest : ::testing::Test {
    eng::Engine engine;
    // Needs the engine declared above it, since the object is created while the fixture's members
    // are initialised.
    TutorialManager* manager = (new eng::GameObject("Tutorials"))->AddComponent<TutorialManager>();
    eng::PrefStore& prefs() { return eng::PrefStore::global(); }

    void SetUp() override {
        eng::PrefStore::resetGlobal(std::filesystem::path{});  // in memory
        g_log.clear();
    }
    // Puts the default store back, so the in-memory one does not carry over into other tests.
    void TearDown() override { eng::PrefStore::resetGlobal(); }
    // Returns null for a missing child and also for one already marked for destruction, which Find
    // may still return until the frame is over.
    eng::GameObject* Child(const std::string& name) {
        eng::Transform* t = manager->transform()->Find(name);
        return t && !t->gameObject()->destroyPending() ? t->gameObject() : nullptr;
    }
};

TEST_F(TutorialManagerTest, AChainRunsEachStepOnceAndMarksItDone) {
    manager->StartTutorials<StepA, StepB, StepC>();
    ASSERT_NE(Child("StepA"), nullptr);
    ASSERT_NE(Child("StepB"), nullptr);
    ASSERT_NE(Child("StepC"), nullptr);
    // Objects for the whole chain exist from the start, but only the first step has been started.
    EXPECT_EQ(g_log, (Lines{"A.start"}));
    auto* a = Child("StepA")->GetComponent<StepA>();
    EXPECT_EQ(manager->currentTutorial.get(), a);
    EXPECT_EQ(a->GetKey(), "T_StepA");

    a->EndTutorial();
    // The key is "T_" and the type's short name, and 1 marks a finished step. The default of -1
    // tells a missing entry from a stored 0.
    EXPECT_EQ(prefs().getInt("T_StepA", -1), 1);
    EXPECT_EQ(g_log, (Lines{"A.start", "A.end", "B.start"}));
    a->EndTutorial();  // a second end before the object goes starts nothing again
    EXPECT_EQ(g_log, (Lines{"A.start", "A.end", "B.start"}));
    engine.Step(1);
    EXPECT_EQ(Child("StepA"), nullptr);

    // No frame passes between these two ends: ending B starts C within the same call, so C can be
    // ended straight away.
    Child("StepB")->GetComponent<StepB>()->EndTutorial();
    Child("StepC")->GetComponent<StepC>()->EndTutorial();
    EXPECT_EQ(g_log, (Lines{"A.start", "A.end", "B.start", "B.end", "C.start", "C.end"}));
    EXPECT_FALSE(manager->currentTutorial);
    EXPECT_TRUE(manager->updateTutorials.empty());
    EXPECT_EQ(prefs().getInt("T_StepC", -1), 1);
}

TEST_F(TutorialManagerTest, DoneStepsArePassedOver) {
    prefs().setInt("T_StepA", 1);
    prefs().setInt("T_StepB", 2);  // only 1 means done
    manager->StartTutorials<StepA, StepB, StepC>();
    // A finished step is skipped without its start or end being called, so A leaves no trace in
    // the log.
    EXPECT_EQ(g_log, (Lines{"B.start"}));
    engine.Step(1);
    EXPECT_EQ(Child("StepA"), nullptr);
    EXPECT_EQ(manager->currentTutorial->type().shortName, "StepB");
}

TEST_F(TutorialManagerTest, AChainOfOneStartsItsStep) {
    manager->StartTutorials<StepC>();
    EXPECT_EQ(g_log, (Lines{"C.start"}));
    manager->StartTutorials({});
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(TutorialManagerTest, SetDoneFalseLetsTheStepRunAgain) {
    manager->StartT(StepA::StaticType());
    auto* a = Child("StepA")->GetComponent<StepA>();
    a->EndTutorial();
    // Writes 0 instead of removing the entry. The frame stepped below lets the old object go
    // before the same step is started again.
    a->SetDone(false);
    EXPECT_EQ(prefs().getInt("T_StepA", -1), 0);
    engine.Step(1);
    manager->StartT(StepA::StaticType());
    EXPECT_EQ(g_log, (Lines{"A.start", "A.end", "A.start"}));
    auto* lone = (new eng::GameObject("lone"))->AddComponent<StepB>();
    EXPECT_THROW(lone->StartTutorial(), std::logic_error);  // no manager
}

}  // namespace
