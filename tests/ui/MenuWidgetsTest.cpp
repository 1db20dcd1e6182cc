// Leaderboard rows, the tap meter, the snapping scroll view, the older scene page's
// arrows, the drag bar and the early card initialiser.
#include "engine/ui/UICollider.h"
#include "engine/ui/UiDriver.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/character/CharacterItem.h"
#include "ui/chooser/VexaDraggableCamera.h"
#include "ui/levellist/VexaLvlist.h"
#include "ui/small/Gallery.h"
#include "ui/small/InitMans.h"
#include "ui/small/QuickTap.h"
#include "ui/small/Scroll.h"
#include "ui/small/ScrollBar.h"
#include "ui/small/VexaRankItem.h"
#include "ui/small/VexaRankList.h"

using Corvel::Constant::MyEnvironment;

namespace {

class MenuWidgetsTest : public UiTest {};

TEST_F(MenuWidgetsTest, LeaderboardRowsNumberThemselves) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        eng::GameObject* list = Child("Board");
        // Kept inactive while the rows are added, so the list and its rows start with the whole
        // board in place.
        list->SetActive(false);
        list->AddComponent<VexaRankList>()->listType = type;
        std::vector<VexaRankItem*> rows;
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* r = Child("row", list);
            Child("num", r)->AddComponent<eng::ui::UILabel>();
            rows.push_back(r->AddComponent<VexaRankItem>());
        }
        list->SetActive(true);
        EXPECT_EQ(rows[2]->gameObject()->name(), "03");
        // The third row is number 3 on a list of type 0 and 3 + 50 = 53 on type 1, while its
        // object is named "03" on both.
        EXPECT_EQ(rows[2]->num, type == 1 ? 53 : 3);
        EXPECT_TRUE(rows[2]->n);
        EXPECT_EQ(list->GetComponent<VexaRankList>()->n, 3);
        // The next pass builds a board with the same names, so this one is removed and a frame is
        // run first.
        eng::Destroy(list);
        engine->Step(1);
    }
}

TEST_F(MenuWidgetsTest, UntappedMeterDrainsAndReportsEmptyEveryFrame) {
    auto* tap = Child("Meter")->AddComponent<QuickTap>();
    int full = 0, empty = 0;
    tap->add_onFullScore([&] { ++full; });
    tap->add_onEmptyScore([&] { ++empty; });
    tap->StartTap();
    EXPECT_EQ(tap->targetScore, 50);
    engine->Step(1);
    EXPECT_GT(tap->currentScore, 0);  // rises toward the target at first
    // 5 points a second drain the target: empty within 10 s and every frame after.
    engine->Step(800);
    // The target starts at 50 and loses 5 a second, so it is empty after 10 s. The 800 frames of
    // 0.02 s make 16 s, which leaves the shown score time to follow it down.
    EXPECT_EQ(tap->targetScore, 0);
    EXPECT_LE(tap->currentScore, 1);
    // How often empty was reported so far is left open; what counts is that three more frames
    // bring exactly three more reports.
    const int before = empty;
    EXPECT_GT(before, 0);
    engine->Step(3);
    EXPECT_EQ(empty, before + 3);
    EXPECT_EQ(full, 0);
    // Taps only count while running, and the target stops at the top.
    tap->StopTap();
    tap->OnTap();
    EXPECT_EQ(tap->targetScore, 0);
    // Unlike OnTap, Increase works on a stopped meter, and 0 + 500 is cut to 100.
    tap->Increase(500);
    EXPECT_EQ(tap->targetScore, 100);
}

TEST_F(MenuWidgetsTest, GallerySnapsByTheNearestItemToTheLastDragPosition) {
    using Movement = eng::ui::UIScrollView::Movement;
    eng::GameObject* panel = Child("View");
    panel->AddComponent<eng::ui::UIPanel>();
    eng::GameObject* strip = Child("Strip", panel);
    // Inactive until the items and the Gallery are in place, so the gallery finds all three items
    // when it starts.
    strip->SetActive(false);
    for (float x : {0.0f, 200.0f, 400.0f})
        Child("Item" + std::to_string(static_cast<int>(x)), strip, {x, 0, 0})
            ->AddComponent<eng::ui::UIDragScrollView>();
    auto* g = strip->AddComponent<Gallery>();
    strip->SetActive(true);
    engine->Step(1);
    ASSERT_EQ(g->items.size(), 3u);
    eng::Transform* space = panel->transform();  // the strip's parent, where it moves

    // The finger last at (150, 30): the item at 200 is nearest, the offset (50, -30),
    // kept to the movement; momentum gains 0.67 x 0.35 of it.
    struct Case {
        Movement movement;
        eng::Vector2 custom;
        eng::Vector3 moved;
    };
    // The offset (50, -30) is filtered by the movement: Horizontal keeps x, Vertical keeps y, and
    // Custom multiplies by its own vector, 50 x 0.5 = 25 and -30 x 2 = -60. The custom vector of
    // the other rows has no effect.
    const Case cases[] = {
        {Movement::Horizontal, {1, 0}, {50, 0, 0}},
        {Movement::Vertical, {1, 0}, {0, -30, 0}},
        {Movement::Unrestricted, {1, 0}, {50, -30, 0}},
        {Movement::Custom, {0.5f, 2}, {25, -60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.movement));
        // Snap moves the strip and adds momentum, so both go back to zero, or the next case would
        // measure from where the last one ended.
        strip->transform()->setLocalPosition({0, 0, 0});
        g->setMomentum({0, 0, 0});
        g->movement = c.movement;
        g->customMovement = c.custom;
        g->setLastDragPosition(space->TransformPoint({150, 30, 0}));
        // Taken through the panel and not the strip, so it stays the place where the item was
        // before the snap. The drag position has to end there even when the movement lets the
        // strip cover just part of the way.
        const eng::Vector3 item = space->TransformPoint({200, 0, 0});
        g->Snap();
        const eng::Vector3 at = strip->transform()->localPosition();
        EXPECT_NEAR(at.x, c.moved.x, 1e-3f);
        EXPECT_NEAR(at.y, c.moved.y, 1e-3f);
        EXPECT_NEAR(glm::distance(g->lastDragPosition(), item), 0, 1e-5f);
        const eng::Vector3 m = g->currentMomentum();
        // 0.67 x 0.35 = 0.2345, so the horizontal case gains 50 x 0.2345 = 11.725.
        EXPECT_NEAR(m.x, 0.2345f * c.moved.x, 1e-3f);
        EXPECT_NEAR(m.y, 0.2345f * c.moved.y, 1e-3f);
    }
    // The drag position already on an item: nothing moves and no momentum is added.
    strip->transform()->setLocalPosition({0, 0, 0});
    g->setMomentum({0, 0, 0});
    g->setLastDragPosition(space->TransformPoint({400, 0, 0}));
    g->Snap();
    EXPECT_NEAR(glm::length(strip->transform()->localPosition()), 0, 1e-4f);
    EXPECT_NEAR(glm::length(g->currentMomentum()), 0, 1e-6f);
}

// A row of four scene pages, a carousel camera over it and a page with two arrows. The page is
// left inactive: a test sets the chosen scene first and then activates it, because the first frame
// reads that choice.
class OlderScenePageTest : public UiTest {
protected:
    VexaDraggableCamera* cam = nullptr;
    Scroll* page = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        eng::GameObject* row = Child("Row");
        // Scenes count from 1 and stand 1400 apart, at 0, 1400, 2800 and 4200. The camera's
        // choosed counts from 0, so scene 4 is expected as 3.
        for (int s = 1; s <= 4; ++s) {
            auto* p = Child("Scene" + std::to_string(s), row, {(s - 1) * 1400.0f, 0, 0});
            p->AddComponent<VexaLvlist>();
        }
        eng::GameObject* c = Child("Cam");
        // Camera and page are both wired up while inactive, so rootForBounds and cc are set before
        // either component first runs.
        c->SetActive(false);
        c->AddComponent<eng::ui::UICamera>();
        cam = c->AddComponent<VexaDraggableCamera>();
        cam->rootForBounds = row->transform();
        c->SetActive(true);
        eng::GameObject* p = Child("Page");
        p->SetActive(false);
        page = p->AddComponent<Scroll>();
        page->cc = cam;
        Button("left", {-500, 0, 0}, Qv::UI::UIAction::Custom, "", p);
        Button("right", {500, 0, 0}, Qv::UI::UIAction::Custom, "", p);
    }
    void Click(const std::string& n) { EXPECT_TRUE(eng::ui::UiDriver::Click(n)) << eng::ui::UiDriver::lastError(); }
};

TEST_F(OlderScenePageTest, ArrowsStepTheSceneButNotPastEitherEnd) {
    env().setScene(4);
    page->gameObject()->SetActive(true);
    engine->Step(1);
    EXPECT_EQ(cam->choosed, 3);  // the first frame sends the carousel to the chosen scene
    Click("right");
    EXPECT_EQ(env().Scene(), 4);
    Click("left");
    EXPECT_EQ(env().Scene(), 3);
    EXPECT_EQ(cam->choosed, 2);
    EXPECT_FALSE(cam->start);
    // Two clicks lead from scene 3 to scene 1. The one after them must change nothing, neither the
    // stored scene nor the camera's choice.
    Click("left");
    Click("left");
    EXPECT_EQ(env().Scene(), 1);
    Click("left");
    EXPECT_EQ(env().Scene(), 1);
    EXPECT_EQ(cam->choosed, 0);
}

TEST_F(MenuWidgetsTest, DragBarMovesByTheDragOverItsHeight) {
    eng::GameObject* g = Child("Bar");
    auto* w = g->AddComponent<eng::ui::UIWidget>();
    w->width = 40;
    w->height = 200;
    g->AddComponent<eng::ui::UICollider>();
    auto* bar = g->AddComponent<ScrollBar>();
    engine->Step(1);
    // The bar takes its height from the widget; the drag below is divided by it.
    EXPECT_EQ(bar->y, 200);
    bar->onDrag({0, 50});
    // The drag is subtracted: 0 - 50 / 200 = -0.25. The value is not held at zero.
    EXPECT_FLOAT_EQ(bar->value, -0.25f);
}

TEST_F(MenuWidgetsTest, InitMansShowsOnlyTheChosenRunnerBeforeTheCardsWake) {
    env().setCharacter(2);
    eng::GameObject* holder = Child("Holder");
    // The initialiser and the cards share this inactive parent, so all of them wake in the single
    // SetActive(true) below, after the items list is complete.
    holder->SetActive(false);
    std::vector<eng::GameObject*> models;
    auto* init = Child("Init", holder)->AddComponent<InitMans>();
    for (int n = 1; n <= 3; ++n) {
        // Models are made outside the holder and start active, so finding the first and third off
        // shows that they were switched off.
        models.push_back(Child("Model" + std::to_string(n)));
        eng::GameObject* card = Child("Card" + std::to_string(n), holder);
        auto* c = card->AddComponent<CharacterItem>();
        c->character = models.back();
        init->items.push_back(c);
    }
    holder->SetActive(true);
    EXPECT_FALSE(models[0]->activeSelf());
    EXPECT_TRUE(models[1]->activeSelf());
    EXPECT_FALSE(models[2]->activeSelf());
    EXPECT_TRUE(init->items[0]->awake);
}

}  // namespace
