/*
 * Checks the layout, toggle, input and camera-dragging widgets on the fixture's 1280x720 screen.
 * Each case builds a small tree of objects under the root, sets the component's fields, and steps
 * the engine where the component does its work in a frame. Clicks and drags go through UiDriver,
 * which finds its click targets by object name. Results are read back from positions, colours,
 * text and callbacks.
 */
#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/ui/UIDragCamera.h"
#include "engine/ui/UIDraggableCamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UiDriver.h"

using namespace eng;
using namespace eng::ui;

namespace {

class WidgetsTest : public uitest::UiFixture {};

TEST_F(WidgetsTest, GridPlacesChildrenInCellsAndSkipsHiddenOnes) {
    auto* g = Child("Grid");
    // Created out of order so that the alphabetic sorting shows in the result.
    for (const char* n : {"c", "a", "b", "d", "e"}) Widget<UISprite>(n, {0, 0, 0}, 50, 50, g, false);
    g->transform()->Find("d")->gameObject()->SetActive(false);
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 60;
    grid->maxPerLine = 2;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    engine.Step(1);
    auto pos = [&](const char* n) { return g->transform()->Find(n)->localPosition(); };
    EXPECT_EQ(pos("a"), (Vector3{0, 0, 0}));
    EXPECT_EQ(pos("b"), (Vector3{100, 0, 0}));
    EXPECT_EQ(pos("c"), (Vector3{0, -60, 0}));
    EXPECT_EQ(pos("e"), (Vector3{100, -60, 0}));
    // The grid switches itself off once it has laid out, so a later change needs MarkReposition,
    // as below.
    EXPECT_FALSE(grid->enabled());
    g->transform()->Find("d")->gameObject()->SetActive(true);
    grid->MarkReposition();
    engine.Step(1);
    // Shown again, d takes the fourth cell, and e moves on to the start of the third row at y = 2
    // * -60.
    EXPECT_EQ(pos("d"), (Vector3{100, -60, 0}));
    EXPECT_EQ(pos("e"), (Vector3{0, -120, 0}));
}

TEST_F(WidgetsTest, TableSizesRowsAndColumnsByTheirChildren) {
    auto* t = Child("Table");
    auto* a = Widget<UISprite>("a", {0, 0, 0}, 100, 40, t, false);
    auto* b = Widget<UISprite>("b", {0, 0, 0}, 60, 80, t, false);
    auto* c = Widget<UISprite>("c", {0, 0, 0}, 30, 30, t, false);
    auto* table = t->AddComponent<UITable>();
    table->columns = 2;
    table->padding = {5, 5};
    engine.Step(3);  // laid out on the third after-frame step
    // Pivots are centred: a widget's position is its centre.
    auto near = [](Vector3 got, Vector3 want) { return glm::length(got - want) < 1e-3f; };
    // Cells hold the largest child plus padding on both sides: the first column is 100 + 10 = 110
    // wide and the first row 80 + 10 = 90 high. So a sits at 5 + 50 and -(5 + 20), in the top left
    // of its cell.
    EXPECT_TRUE(near(a->transform()->localPosition(), {55, -25, 0}));
    EXPECT_TRUE(near(b->transform()->localPosition(), {110 + 5 + 30, -45, 0}));
    EXPECT_TRUE(near(c->transform()->localPosition(), {20, -(90 + 5) - 15, 0}));
    // The first column grows to 200 + 10 = 210, which pushes b to the right. One step is enough
    // this time.
    a->width = 200;
    table->MarkReposition();
    engine.Step(1);
    EXPECT_NEAR(b->transform()->localPosition().x, 210 + 5 + 30, 1e-3);
}

TEST_F(WidgetsTest, TogglesOfAGroupAreExclusive) {
    UIToggle* t[3];
    for (int i = 0; i < 3; ++i) {
        auto* w = Widget<UISprite>("Tab" + std::to_string(i), {-200.0f + 200 * i, 0, 0}, 100, 50);
        // The mark has no collider, so the click is left to the tab beneath it.
        auto* mark = Widget<UISprite>("Mark" + std::to_string(i), {0, 0, 0}, 20, 20, w->gameObject(), false);
        t[i] = w->gameObject()->AddComponent<UIToggle>();
        t[i]->group = 7;
        t[i]->activeSprite = mark;
        t[i]->instantTween = true;
    }
    t[0]->startsActive = true;
    engine.Step(1);
    int changes = 0;
    // Added after the first step, so the initial state is not counted; only the clicks are.
    t[1]->onChange.Add([&] { ++changes; });
    EXPECT_TRUE(UiDriver::Click("Tab1"));
    EXPECT_FALSE(t[0]->value());
    EXPECT_TRUE(t[1]->value());
    EXPECT_EQ(UIToggle::GetActiveToggle(7), t[1]);
    EXPECT_FLOAT_EQ(t[0]->activeSprite->color.a, 0);
    EXPECT_FLOAT_EQ(t[1]->activeSprite->color.a, 1);
    UiDriver::Click("Tab1");  // the chosen one stays chosen
    EXPECT_TRUE(t[1]->value());
    EXPECT_EQ(changes, 1);
}

TEST_F(WidgetsTest, InputTakesTheKeyboardTextFilteredAndSubmits) {
    auto* w = Widget<UISprite>("Name", {0, 0, 0}, 300, 50);
    // The label is not handed to the input; lying below it in the tree is enough for it to show
    // the text.
    auto* label = Widget<UILabel>("Text", {0, 0, 0}, 300, 50, w->gameObject(), false);
    auto* in = w->gameObject()->AddComponent<UIInput>();
    in->defaultText = "Your name";
    in->characterLimit = 8;
    in->validation = UIInput::Validation::Alphanumeric;
    in->keyboardType = KeyboardType::NamePhonePad;
    int submits = 0;
    in->onSubmit.Add([&] { ++submits; });
    engine.Step(1);
    EXPECT_EQ(label->text, "Your name");
    UiDriver::Click("Name");
    auto kb = OnScreenKeyboard::active();
    ASSERT_TRUE(kb);
    EXPECT_EQ(kb->type(), KeyboardType::NamePhonePad);
    kb->setText("Ann-Marie Smith");
    engine.Step(1);
    // The hyphen and the space are dropped before the limit is applied. Cutting to 8 characters
    // first would leave "Ann-Mari" and so only "AnnMari".
    EXPECT_EQ(in->value(), "AnnMarie");
    EXPECT_EQ(label->text, "AnnMarie");
    kb->Finish();
    engine.Step(1);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(in->isSelected());
}

TEST_F(WidgetsTest, DraggableCameraFollowsTheRelayAndSpringsBackIntoBounds) {
    auto* plane = Child("Plane");
    // The view is 640 to each side of the camera, so the camera may move from x = 0 to 1440 - 640
    // = 800.
    Widget<UISprite>("Page", {400, 0, 0}, 2080, 720, plane, false);  // x -640..1440
    auto* area = Widget<UISprite>("TouchArea", {0, 0, 0}, 1280, 720);
    area->depth = -1;
    area->gameObject()->AddComponent<UIDragCamera>();
    auto* dc = camera->gameObject()->AddComponent<UIDraggableCamera>();
    dc->rootForBounds = plane->transform();
    area->gameObject()->GetComponent<UIDragCamera>()->draggableCamera = dc;
    engine.Step(1);
    // Finger left by 300: the camera moves right over the plane.
    UiDriver::Drag(Px(200, 0), Px(-100, 0), 10);
    float x = camera->transform()->localPosition().x;
    // The bounds are loose: the camera has to follow the finger for over half the way, but need
    // not have caught up with all 300 pixels yet.
    EXPECT_GT(x, 150);
    EXPECT_LT(x, 300);
    engine.Step(120);
    EXPECT_LE(camera->transform()->localPosition().x, 800 + 0.5f);  // the view stays on the plane
    // Pulled off the left edge, it springs back.
    UiDriver::Drag(Px(-300, 0), Px(500, 0), 10);
    engine.Step(200);
    EXPECT_NEAR(camera->transform()->localPosition().x, 0, 0.5f);
}

TEST_F(WidgetsTest, DraggableCameraWithoutBoundsRootSaysSoAndStops) {
    // The capture has to exist before the component is added, since the message is expected from
    // AddComponent itself, with no step.
    LogCapture log;
    auto* dc = camera->gameObject()->AddComponent<UIDraggableCamera>();
    EXPECT_TRUE(log.contains("needs the 'Root For Bounds' parameter to be set"));
    EXPECT_FALSE(dc->enabled());
}

}  // namespace
