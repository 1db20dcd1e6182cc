// The menu guidance overlay, the first-frame page opener and the widget that stays
// hidden while its layout settles.
#include <gtest/gtest.h>

#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/widgets/PositionChange.h"
#include "ui/widgets/show.h"
#include "ui/widgets/yindao.h"

namespace {

// Checks three small widgets whose work is done when they are enabled or in their first frames, so
// the number of steps between the checks is what is being tested. The guidance overlay also
// depends on the profile: it stays while the guidance is pending and is destroyed once it has
// ended.
class SmallWidgetsTest : public UiTest {};

TEST_F(SmallWidgetsTest, TheGuidanceOverlayStaysOnlyWhileTheGuidanceIsPending) {
    auto make = [&] {
        eng::GameObject* overlay = Child("Guide");
        eng::GameObject* arrow = Child("Arrow", overlay);
        // Switched off first, so that finding it active later proves the overlay turned it on.
        arrow->SetActive(false);
        arrow->AddComponent<eng::ui::UIAnchor>();
        overlay->SetActive(false);
        overlay->AddComponent<yindao>();
        overlay->SetActive(true);
        // The overlay is returned as a Ref because it may be destroyed in the next frame; the Ref
        // then reads as null, where a plain pointer would dangle.
        return std::pair{eng::Ref<eng::GameObject>(overlay), arrow->GetComponent<eng::ui::UIAnchor>()};
    };
    auto [shown, anchor] = make();
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_TRUE(anchor->gameObject()->activeInHierarchy()) << "everything under it is shown";
    EXPECT_FALSE(anchor->runOnlyOnce) << "the pointer keeps following its target";

    env().yindaojiesu();
    auto [gone, unused] = make();
    engine->Step(1);
    EXPECT_FALSE(gone.get()) << "the guidance has ended";
}

TEST_F(SmallWidgetsTest, APageOpensAtTheFirstFrameAndAWidgetWaitsTwoFramesOnlyTheFirstTime) {
    eng::GameObject* page = Child("Page");
    Child("Inner", page)->SetActive(false);
    page->SetActive(false);
    // The page is assigned after the component is added to an active object. That is early enough,
    // since the page opens at the first frame.
    Child("Opener")->AddComponent<show>()->page = page;
    engine->Step(1);
    EXPECT_TRUE(page->activeInHierarchy());
    EXPECT_TRUE(page->transform()->Find("Inner")->gameObject()->activeSelf());

    eng::GameObject* g = Child("Row");
    auto* w = g->AddComponent<eng::ui::UISprite>();
    auto* pc = g->AddComponent<PositionChange>();
    EXPECT_FALSE(w->enabled()) << "hidden when enabled";
    engine->Step(2);
    EXPECT_FALSE(w->enabled());
    engine->Step(1);
    EXPECT_TRUE(w->enabled()) << "shown after two frames";
    EXPECT_FALSE(pc->enabled());
    // The widget switched itself off when it was done. Enabled again, it hides the sprite at once
    // but needs one frame to show it, not three steps as before.
    pc->setEnabled(true);
    EXPECT_FALSE(w->enabled());
    engine->Step(1);
    EXPECT_TRUE(w->enabled()) << "a later enabling shows it at its first frame";
}

}  // namespace
