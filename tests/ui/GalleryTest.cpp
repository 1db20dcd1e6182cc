// The paging carousel: wrap-around scrolling, snapping on release and on request,
// the display-offset curve, and the finger's way in through a page widget.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/UICollider.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UIWidget.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/gallery/AbsUIGallery.h"
#include "ui/gallery/TestUIGalleryItem.h"
#include "ui/gallery/UIGalleryItem.h"

namespace {

class GalleryTest : public UiTest {
protected:
    // A carousel of `pages` pages of 100 x 100 pixels under a panel, its first frame
    // run. Defaults otherwise: scale (1, 1, 1), gap (1, 0, 0), one flat curve entry.
    AbsUIGallery* Make(int pages, std::vector<eng::Vector3> curve = {{0, 0, 0}}, bool vertical = false) {
        eng::GameObject* panel = Child("Panel");
        panel->AddComponent<eng::ui::UIPanel>();
        panel->AddComponent<eng::ui::UIStretch>()->relativeSize = {100.0f / 1280.0f, 100.0f / 720.0f};
        eng::GameObject* strip = Child("Gallery", panel);
        strip->SetActive(false);  // wakes with its pages in place
        for (int i = 0; i < pages; ++i) {
            eng::GameObject* page = Child("Page" + std::to_string(i), strip);
            auto* w = page->AddComponent<eng::ui::UIWidget>();
            w->width = 100;
            w->height = 100;
            page->AddComponent<eng::ui::UICollider>();
            page->AddComponent<UIGalleryItem>();
            items.push_back(page->AddComponent<TestUIGalleryItem>());
        }
        auto* g = strip->AddComponent<AbsUIGallery>();
        g->displayOffset = std::move(curve);
        if (vertical) {
            g->scrollScale = {0, 1, 1};
            g->itemGap = {0, 1, 0};
        }
        g->scrollSpeed = {5, 5, 5};
        g->onPageChange.add([this](int page) { events.push_back(page); });
        strip->SetActive(true);
        engine->Step(1);
        return g;
    }
    // Press, scroll the strip forward by `pixels` as a finger would, release.
    void Fling(AbsUIGallery* g, float pixels) {
        g->OnPress(true);
        g->OnDrag({-pixels, 0});
        g->OnPress(false);
    }
    void Settle() { engine->Step(150); }
    std::vector<float> Positions() const {
        std::vector<float> out;
        for (auto* i : items) out.push_back(i->RelativePosition().x);
        return out;
    }

    std::vector<TestUIGalleryItem*> items;
    std::vector<int> events;
};

TEST_F(GalleryTest, StripWrapsAroundItsEndsByOnePixelMoreThanItsLength) {
    AbsUIGallery* g = Make(3);
    EXPECT_FLOAT_EQ(g->Width(), 100);
    EXPECT_FLOAT_EQ(g->EdgeX(), 301);
    // The first frame settles the strip on page 0, the last page waiting before it.
    EXPECT_EQ(g->scrollPosition, (eng::Vector2{0, 0}));
    EXPECT_EQ(Positions(), (std::vector<float>{0, 1, -1}));

    struct Case {
        float from, by, to;
    };
    const Case cases[] = {
        {300, 1.2f, 0.2f},     // past the end: back to the start
        {0, -0.2f, 300.8f},    // below the start: to the end
        {0, -0.05f, -0.05f},   // within the tolerance: no wrap
        {150, 20, 170},        // in the middle: nothing to wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        g->ScrollTo(eng::Vector2{c.from, 0});
        g->ScrollByX(c.by);
        EXPECT_NEAR(g->scrollPosition.x, c.to, 1e-3f);
    }
}

TEST_F(GalleryTest, ReleaseTurnsThePageOnlyAfterATenthOfAPage) {
    // The default scale (1, 1, 1) with the default gap (1, 0, 0): a horizontal strip.
    struct Case {
        const char* what;
        int startPage;
        float drag;  // pixels forward
        int event, page;
    };
    const Case cases[] = {
        {"a small drag snaps back", 0, 5, 0, 0},
        {"a small drag back snaps back", 1, -8, 1, 1},
        {"forward past a tenth turns", 0, 20, 1, 1},
        {"back past a tenth turns", 1, -20, 0, 0},
        {"back from the first page goes round to the last", 0, -20, -1, 2},
    };
    AbsUIGallery* g = Make(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->Goto(c.startPage);
        events.clear();
        Fling(g, c.drag);
        EXPECT_EQ(events, (std::vector<int>{c.event}));
        Settle();
        EXPECT_EQ(g->currentIndex, c.page);
        EXPECT_TRUE(std::isfinite(g->scrollPosition.x) && std::isfinite(g->scrollPosition.y));
        // The snap stops within two pixels and rounds every page to a whole place.
        EXPECT_NEAR(g->scrollPosition.x, 100.0f * c.page, 3.0f);  // the strip is a pixel longer than its pages
        EXPECT_EQ(items[static_cast<size_t>(c.page)]->RelativePosition(), (eng::Vector2{0, 0}));
        for (float p : Positions()) EXPECT_EQ(p, std::round(p));
    }
}

TEST_F(GalleryTest, RequestedSnapTakesTheShorterWayRoundTheStrip) {
    AbsUIGallery* g = Make(3);
    g->Goto(2);
    g->ScrollTo(3);
    EXPECT_EQ(events, (std::vector<int>{3}));
    engine->Step(1);
    EXPECT_GT(g->scrollPosition.x, 200);  // forward, not two pages back
    Settle();
    EXPECT_EQ(g->currentIndex, 0);
    EXPECT_NEAR(g->scrollPosition.x, 300, 2.0f);

    g->ScrollTo(eng::Vector2{10, 0});
    g->ScrollTo(2);
    engine->Step(1);
    EXPECT_GT(g->scrollPosition.x, 250);  // back across the start: 111 pixels, not 190 forward
    Settle();
    EXPECT_EQ(g->currentIndex, 2);
    EXPECT_NEAR(g->scrollPosition.x, 200, 2.0f);
}

TEST_F(GalleryTest, PressStopsARunningSnap) {
    AbsUIGallery* g = Make(3);
    g->Next();
    engine->Step(2);
    const float midway = g->scrollPosition.x;
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 98);
    g->OnPress(true);
    engine->Step(20);
    EXPECT_FLOAT_EQ(g->scrollPosition.x, midway);
}

TEST_F(GalleryTest, CurveBendsPagesByTheirDistanceFromTheCentre) {
    AbsUIGallery* g = Make(3, {{0, 0.2f, 0}, {0, 0, 0}, {0, 0.2f, 0}});
    struct Case {
        float x, lift;
    };
    const Case cases[] = {{0, 0}, {1, 0.2f}, {-1, 0.2f}, {0.5f, 0.1f}, {-0.5f, 0.1f}, {3, 0.2f}, {-3, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        eng::Vector3 o = g->Offset({c.x, 0, 0}, g->displayOffset);
        EXPECT_FLOAT_EQ(o.x, c.x);
        EXPECT_NEAR(o.y, c.lift, 1e-6f);
    }
    // Shown positions flip y: the pages one step off sit 0.2 lower.
    EXPECT_NEAR(items[1]->RelativePosition().y, -0.2f, 1e-6f);
    EXPECT_NEAR(items[0]->RelativePosition().y, 0, 1e-6f);
}

TEST_F(GalleryTest, MissingCurveLeavesPagesWhereTheyAreAndSaysWhy) {
    AbsUIGallery* g = Make(2, {});
    EXPECT_TRUE(logs.contains("displayOffset has no entry"));
    g->ScrollByX(50);
    EXPECT_EQ(g->currentIndex, 1);  // the strip itself still moves
    EXPECT_EQ(Positions(), (std::vector<float>{0, -1}));
}

TEST_F(GalleryTest, OnePageIsEveryPage) {
    AbsUIGallery* g = Make(1);
    EXPECT_EQ(Positions(), (std::vector<float>{0}));
    g->Next();
    Fling(g, 40);
    Fling(g, -40);
    EXPECT_EQ(events, (std::vector<int>{0, 0, 0}));
    Settle();
    EXPECT_EQ(g->currentIndex, 0);
    EXPECT_EQ(Positions(), (std::vector<float>{0}));
}

TEST_F(GalleryTest, DisabledCarouselReportsThePageButStaysPut) {
    AbsUIGallery* g = Make(3);
    g->setEnabled(false);
    g->Next();
    Settle();
    EXPECT_EQ(events, (std::vector<int>{1}));
    EXPECT_EQ(g->scrollPosition.x, 0);
}

TEST_F(GalleryTest, VerticalCarouselPagesAlongY) {
    AbsUIGallery* g = Make(3, {{0, 0, 0}}, true);
    EXPECT_FLOAT_EQ(g->EdgeY(), 301);
    g->Next();
    Settle();
    EXPECT_EQ(events, (std::vector<int>{1}));
    EXPECT_EQ(g->currentIndex, 1);
    EXPECT_NEAR(g->scrollPosition.y, 100, 2.0f);
    g->OnPress(true);
    g->OnDrag({0, 30});  // the finger up the screen: forward
    g->OnPress(false);
    Settle();
    EXPECT_EQ(g->currentIndex, 2);
    EXPECT_EQ(items[2]->RelativePosition(), (eng::Vector2{0, 0}));
    EXPECT_EQ(items[1]->RelativePosition().y, 1);  // shown positions flip y
}

TEST_F(GalleryTest, FingerDragOnAPageTurnsIt) {
    AbsUIGallery* g = Make(3);
    auto at = eng::ui::UiDriver::ScreenPointOf(*items[0]->gameObject());
    ASSERT_TRUE(at);
    // A finger's drag begins after 40 pixels of travel; the 60 after it count.
    eng::ui::UiDriver::Drag(*at, *at - eng::Vector2{100, 0});
    EXPECT_EQ(events, (std::vector<int>{1}));
    Settle();
    EXPECT_EQ(g->currentIndex, 1);
}

}  // namespace
