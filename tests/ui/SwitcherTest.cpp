// The panel switcher: one panel shown at a time, popups over it, the current and
// the previous panel remembered.
#include <gtest/gtest.h>

#include "tests/ui/UiTestFixture.h"
#include "ui/route/UISwitcher.h"

namespace {

class SwitcherTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sw = UISwitcher::GetInstance();
    }
    // Makes a panel with one child and lists only the panel, so the child's own flag shows whether
    // the switcher reaches below the listed object.
    eng::GameObject* Listed(const std::string& name) {
        eng::GameObject* g = Child(name);
        Child(name + "_child", g);
        sw->gameObjects.emplace_back(g);
        return g;
    }
    UISwitcher* sw = nullptr;
};

TEST_F(SwitcherTest, ShowHidesEveryOtherPanelWithItsChildrenAndTracksTheLastOne) {
    auto* a = Listed("A");
    auto* b = Listed("B");
    sw->Show("A");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // activeSelf is the child's own flag, so it has been switched off itself and is not merely
    // hidden by its parent.
    EXPECT_FALSE(b->transform()->children()[0]->gameObject()->activeSelf()) << "hidden with its children";
    sw->Show("B");
    EXPECT_EQ(sw->current.get(), b);
    EXPECT_EQ(sw->last.get(), a);
    sw->Show("B");  // the current panel again keeps the one before it
    EXPECT_EQ(sw->last.get(), a);
    EXPECT_TRUE(b->transform()->children()[0]->gameObject()->activeSelf());
}

TEST_F(SwitcherTest, ANameListedTwiceShowsBothAndTheLaterBecomesCurrent) {
    auto* first = Listed("Twin");
    auto* other = Listed("Other");
    auto* second = Listed("Twin");
    // The list is walked in order: the first Twin becomes current, then the second takes its place
    // and pushes the first into last.
    sw->Show("Twin");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(sw->current.get(), second);
    EXPECT_EQ(sw->last.get(), first);
}

TEST_F(SwitcherTest, AnUnknownNameHidesTheListedPanelsAndAddsNothing) {
    auto* a = Listed("A");
    sw->Show("A");
    sw->Show("Nowhere");
    EXPECT_FALSE(a->activeSelf());
    // Only a panel that is found moves current, so it still points at A although A is now hidden.
    EXPECT_EQ(sw->current.get(), a);
    EXPECT_EQ(sw->gameObjects.size(), 1u);
}

TEST_F(SwitcherTest, AnUnlistedSceneObjectActsOnItsFirstLookup) {
    // Found among the active scene objects, listed and shown (or hidden) at once.
    auto* c = Child("C");
    auto* listed = Listed("A");
    sw->Show("C");
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(listed->activeSelf());
    EXPECT_EQ(sw->current.get(), c);
    auto* d = Child("D");
    sw->Hide("D");
    EXPECT_FALSE(d->activeSelf());
    auto* pop = Child("Pop");
    sw->HidePopup("Pop");
    EXPECT_FALSE(pop->activeSelf());
    // The lookup put Pop in the popups' own list, and current below is still C.
    EXPECT_EQ(sw->popups.size(), 1u);
    EXPECT_EQ(sw->current.get(), c);
}

TEST_F(SwitcherTest, PopupsNeverMoveTheCurrentPanelAndShowWalksOnlyThePanels) {
    auto* a = Listed("A");
    auto* pop = Child("Pop");
    // Hidden, and therefore listed by hand in the next line.
    pop->SetActive(false);
    sw->popups.emplace_back(pop);
    sw->Show("A");
    sw->ShowPopup("Pop");
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_EQ(sw->current.get(), a);
    // A is the first panel shown, so there is none before it, and the popup has not taken that
    // place.
    EXPECT_EQ(sw->last.get(), nullptr);
    sw->Show("A");
    EXPECT_TRUE(pop->activeSelf()) << "a popup not listed among the panels keeps its state";
    sw->HidePopup("Pop");
    EXPECT_FALSE(pop->activeSelf());
}

TEST_F(SwitcherTest, DestroyedAndUnnamedEntriesAreSkipped) {
    auto* a = Listed("A");
    auto* gone = Listed("B");
    auto* unnamed = Listed("");
    // The list still holds the entry for the destroyed panel, so Show and Hide both walk over a
    // reference whose object has gone.
    eng::DestroyImmediate(gone);
    sw->Show("A");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(unnamed->activeSelf());
    sw->Hide("A");
    EXPECT_FALSE(a->activeSelf());
}

}  // namespace
