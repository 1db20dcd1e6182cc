// The arrows of the paged lists (a scroll view's and the scene carousel's) and the
// property picker's multi-select list.
#include <gtest/gtest.h>

#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIScrollView.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/chooser/VexaDraggableCamera.h"
#include "ui/levellist/VexaLvlist.h"
#include "ui/widgets/PageList.h"
#include "ui/widgets/PageList2.h"
#include "ui/widgets/PropertyManager.h"

namespace {

// Drives the list widgets by hand in small scenes and reads the result from the arrows and markers
// they switch. PageList and PageList2 take a scroll value between 0 and 1 from their source and
// hide the up arrow near 0 and the down arrow near 1, so one table of ArrowCase rows serves both.
// PropertyManager instead hooks the clicks of the items below it and keeps the picked ones in a
// list. Widgets are mostly put together on inactive objects and switched on when their fields are
// set.
struct ArrowCase {
    float value;
    bool up, down;
};
// Within 0.001 of an end counts as the end; re-enabled, the stored value compares exactly.
const ArrowCase kScrolled[] = {{0, false, true}, {0.0005f, false, true}, {0.4f, true, true},
                               {0.9995f, true, false}, {1, true, false}, {-0.0004f, false, true}};

class PagedListsTest : public UiTest {
protected:
    eng::GameObject *up = nullptr, *down = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        up = Child("up");
        // The up arrow gets a child, and Up() wants both switched on. activeSelf() reads an
        // object's own flag, so a child left off would otherwise go unnoticed.
        Child("Glyph", up);
        down = Child("down");
    }
    bool Up() const { return up->activeSelf() && up->transform()->Find("Glyph")->gameObject()->activeSelf(); }
    bool Down() const { return down->activeSelf(); }
};

TEST_F(PagedListsTest, AScrollViewListShowsItsArrowsFromTheViewValue) {
    eng::GameObject* v = Child("List");
    auto* view = v->AddComponent<eng::ui::UIScrollView>();
    eng::GameObject* holder = Child("Arrows");
    // Kept inactive while the component is added and filled in; its enabling code then first runs
    // at SetActive(true), with the view and both arrows known.
    holder->SetActive(false);
    auto* list = holder->AddComponent<PageList>();
    list->s = view;
    list->up = up;
    list->down = down;
    holder->SetActive(true);
    EXPECT_FALSE(Up()) << "a list starts at its top";
    EXPECT_TRUE(Down());
    for (ArrowCase c : kScrolled) {
        SCOPED_TRACE(c.value);
        view->setValue(c.value);
        EXPECT_EQ(Up(), c.up);
        EXPECT_EQ(Down(), c.down);
        // The list keeps the raw value: -0.0004 is stored as it is, neither clamped nor rounded to
        // 0, although the arrows treat it as the top.
        EXPECT_EQ(list->value, c.value);
    }
    // The scroll hides the down arrow, because 0.9995 is within 0.001 of the end. Enabling the
    // list again brings the arrow back, since the stored 0.9995 is then compared with exactly 1.
    view->setValue(0.9995f);
    holder->SetActive(false);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf()) << "a hidden list hides its arrows";
    holder->SetActive(true);
    EXPECT_TRUE(Up());
    EXPECT_TRUE(Down()) << "0.9995 is not exactly the end";

    eng::Destroy(holder);
    // Destroy() takes effect as the frame runs, so the subscriber count is read after a step.
    engine->Step(1);
    EXPECT_EQ(view->onValuseChange.size(), 0u) << "a list that is gone stops listening";
    view->setValue(0);  // and is not called
}

TEST_F(PagedListsTest, TheCarouselListListensFromItsFirstFrameAndOutlivesItsCamera) {
    eng::GameObject* row = Child("Panels");
    for (int s = 1; s <= 4; ++s) {
        // Four panels, 1400 apart, at x = 0, 1400, 2800 and 4200.
        eng::GameObject* p = Child("Scene" + std::to_string(s), row, {(s - 1) * 1400.0f, 0, 0});
        p->AddComponent<VexaLvlist>();
    }
    eng::GameObject* c = Child("Carousel", nullptr, {0, 0, -10});
    c->SetActive(false);
    c->AddComponent<eng::ui::UICamera>();
    auto* cam = c->AddComponent<VexaDraggableCamera>();
    cam->rootForBounds = row->transform();
    cam->choosed = 2;
    eng::GameObject* holder = Child("Arrows");
    holder->SetActive(false);
    auto* list = holder->AddComponent<PageList2>();
    list->s = cam;
    list->up = up;
    list->down = down;
    holder->SetActive(true);
    c->SetActive(true);
    EXPECT_EQ(cam->onValuseChange.size(), 0u) << "subscribes at its first frame";
    engine->Step(1);
    EXPECT_EQ(cam->onValuseChange.size(), 1u);
    // Four panels have three steps between them, so choosed = 2 gives 2 / 3, about 0.667. That
    // lies away from both ends, which is why both arrows show.
    EXPECT_FLOAT_EQ(list->value, 2.0f / 3) << "the camera's first frame reports the chosen panel";
    EXPECT_TRUE(Up());
    EXPECT_TRUE(Down());
    for (ArrowCase k : kScrolled) {
        SCOPED_TRACE(k.value);
        // Calls the list's handler directly, so the arrows are tested without moving the camera.
        list->scroll(k.value);
        EXPECT_EQ(Up(), k.up);
        EXPECT_EQ(Down(), k.down);
    }
    // The camera goes a full frame before the list, so the list is taken down when its source no
    // longer exists; it must still hide its arrows.
    eng::Destroy(c);
    engine->Step(1);
    eng::Destroy(holder);
    engine->Step(1);  // no camera left to unsubscribe from
    EXPECT_FALSE(up->activeSelf());
}

TEST_F(PagedListsTest, PropertyItemsArePickedAndUnpickedByTheirClicks) {
    eng::GameObject* m = Child("Properties");
    m->SetActive(false);
    auto item = [&](const std::string& name, eng::GameObject* parent) {
        eng::GameObject* g = Child(name, parent);
        eng::GameObject* marker = Child("Chosen", g);
        auto* bs = g->AddComponent<eng::ui::UIButtonScale>();
        bs->choose = marker;
        return g;
    };
    eng::GameObject* a = item("Property_Item_1", m);
    eng::GameObject* group = Child("Row", m);
    eng::GameObject* b = item("Property_Item_2", group);  // found at any depth
    eng::GameObject* other = item("Button", m);
    int earlier = 0;
    // Registered before the picker exists, so the test can tell whether the picker adds its
    // callback to the item's or puts it in their place.
    eng::ui::UIEventListener::Get(a)->onClick.Add([&](eng::GameObject*) { ++earlier; });
    auto* pm = m->AddComponent<PropertyManager>();
    m->SetActive(true);
    // The first frame lets the button scales hide their markers; a marker seen later was therefore
    // switched on by a click.
    engine->Step(1);
    auto marker = [](eng::GameObject* g) { return g->transform()->Find("Chosen")->gameObject()->activeSelf(); };
    EXPECT_FALSE(marker(a)) << "the button scale hides its marker when it starts";

    eng::ui::UIEventListener::Get(a)->onClick(a);
    eng::ui::UIEventListener::Get(b)->onClick(b);
    EXPECT_EQ(earlier, 0) << "the picker's callback replaces the item's earlier one";
    ASSERT_EQ(pm->list.size(), 2u);
    EXPECT_TRUE(marker(a));
    EXPECT_TRUE(marker(b));
    // A click toggles: the second one on the same item takes it out of the list and hides its
    // marker, and leaves the other item picked.
    eng::ui::UIEventListener::Get(a)->onClick(a);  // twice: unpicked
    EXPECT_FALSE(marker(a));
    EXPECT_FALSE(pm->Picked(a));
    EXPECT_TRUE(pm->Picked(b));
    EXPECT_FALSE(other->GetComponent<eng::ui::UIEventListener>()) << "only property items are hooked";
}

}  // namespace
