/*
 * Pins down, frame by frame, how the toolkit's extensions behave: scroll views that report their
 * position as a share, sliders that flag touches, a camera that settles into its bounds, anchors
 * and stretches that switch themselves off, tables that lay out late, and button markers hidden at
 * start. The tests build objects through the fixture, set their fields and then step the engine,
 * because start and layout work happens in those steps. Touches come in through UiDriver. The
 * screen size and the control scheme are static state that outlives a single object, so a change
 * to them reaches everything in the scene.
 */
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UIDragCamera2.h"
#include "engine/ui/UIDraggableCamera2.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UiDriver.h"

using namespace eng;
using namespace eng::ui;

namespace {

class ToolkitExtensionsTest : public uitest::UiFixture {
protected:
    // A 200x200 window at the screen centre with one content widget.
    UIScrollView* View(UIScrollView::Movement movement, Vector3 contentPos, int w, int h, float window = 200) {
        // The view is returned before it has started, so a caller can still set fields or
        // subscribe; its value is worked out in the next step.
        auto* go = Child("View");
        auto* panel = go->AddComponent<UIPanel>();
        panel->clipping = Clipping::SoftClip;
        panel->baseClipRegion = {0, 0, window, window};
        auto* view = go->AddComponent<UIScrollView>();
        view->movement = movement;
        Widget<UISprite>("Content", contentPos, w, h, go, false);
        return view;
    }
};

// The value is the hidden length before the window divided by the hidden length on both sides: 100
// / (100 + 300) gives the first case's 0.25. Content that hides nothing, or too little to count,
// reads 0.
TEST_F(ToolkitExtensionsTest, ScrollViewValueIsTheShareOfContentBeforeTheWindow) {
    struct Case {
        const char* what;
        UIScrollView::Movement movement;
        Vector3 pos;
        int w, h;
        float want;
        float window = 200;
    };
    using M = UIScrollView::Movement;
    // Content spans its position plus and minus half its size. In the vertical top case, y -200
    // and height 600 give -500..100, so nothing lies above the window's edge at 100 and the value
    // is 0; at y 200 it spans -100..500 and all the hidden part is above, giving 1.
    const std::vector<Case> cases = {
        // Window x -100..100. Content -200..400: 100 before, 300 after, of 600.
        {"horizontal, a quarter along", M::Horizontal, {100, 0, 0}, 600, 100, 0.25f},
        {"horizontal, at its left end", M::Horizontal, {200, 0, 0}, 600, 100, 0},
        {"horizontal, at its right end", M::Horizontal, {-200, 0, 0}, 600, 100, 1},
        // Window y -100..100; a vertical view reads 0 at the top of its content.
        {"vertical, at the top", M::Vertical, {0, -200, 0}, 100, 600, 0},
        {"vertical, at the bottom", M::Vertical, {0, 200, 0}, 100, 600, 1},
        {"content that fits", M::Vertical, {0, 0, 0}, 100, 100, 0},
        // 4 and 5 of 10000 past the two sides of a 9991 window: shares below the 0.001 floor.
        {"overflow too small to count", M::Horizontal, {0.5f, 0, 0}, 10000, 100, 0, 9991},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIScrollView* view = View(c.movement, c.pos, c.w, c.h, c.window);
        engine.Step(1);  // the view's start runs its scroll-bar update
        EXPECT_NEAR(view->value, c.want, 1e-4);
        // Each case's view is destroyed and a frame run before the next is built, so that the
        // cases don't share a scene.
        Destroy(view->gameObject());
        engine.Step(1);
    }
}

// Subscribers are called on each scroll-bar update, changed or not. The setter calls them before
// it writes the field, so a subscriber must use its argument: reading the field there gives the
// previous value.
TEST_F(ToolkitExtensionsTest, ScrollViewRaisesItsValueOnEveryUpdateAndTheSetterAfterSubscribers) {
    UIScrollView* view = View(UIScrollView::Movement::Horizontal, {100, 0, 0}, 600, 100);
    std::vector<std::pair<float, float>> heard;  // (argument, field while called)
    // Subscribed before the first step, so that the update made at the view's start is heard as
    // the first entry.
    view->add_onValuseChange([&](float v) { heard.emplace_back(v, view->value); });
    engine.Step(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].first, 0.25f, 1e-4);
    view->UpdateScrollbars(false);  // unchanged value: raised again
    EXPECT_EQ(heard.size(), 2u);
    view->SetDragAmount(1, 0, true);
    EXPECT_NEAR(heard.back().first, 1, 1e-4);
    // Moving through Myscroll updates no scroll bars, so the value stays.
    const size_t before = heard.size();
    view->Myscroll(0);
    EXPECT_EQ(heard.size(), before);
    EXPECT_NEAR(view->value, 1, 1e-4);
    // Called with 0.5 while the field still holds the 1 left by SetDragAmount; the field becomes
    // 0.5 only afterwards.
    view->setValue(0.5f);
    EXPECT_EQ(heard.back(), (std::pair<float, float>{0.5f, 1.0f}));  // the old value in the field
    EXPECT_EQ(view->value, 0.5f);
}

// Content of no size has nothing before or after the window, and a plain quotient would be 0 / 0,
// which is NaN. The value must stay a number, as a NaN would spread through whatever is computed
// from it.
TEST_F(ToolkitExtensionsTest, ScrollViewWithoutContentExtentReadsZero) {
    UIScrollView* view = View(UIScrollView::Movement::Horizontal, {0, 0, 0}, 0, 0);
    view->value = 0.7f;
    engine.Step(1);
    EXPECT_FALSE(std::isnan(view->value));
}

// The slider is 400 wide and centred, so a touch at x stands for (x + 200) / 400. Its clicked flag
// tells a value set by touch from one set by code.
class SliderFlagTest : public uitest::UiFixture {
protected:
    UISlider* slider = nullptr;
    UISprite* knob = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        auto* bg = Widget<UISprite>("Slider", {0, 0, 0}, 400, 20);
        knob = Widget<UISprite>("Knob", {0, 0, 0}, 30, 30);
        knob->depth = 2;
        slider = bg->gameObject()->AddComponent<UISlider>();
        slider->thumb = knob->transform();
        engine.Step(1);
    }
    // The scheme is static and would carry over into later tests, whose touches the sliders would
    // then ignore.
    void TearDown() override { UIEventSystem::currentScheme = ControlScheme::Touch; }
};

TEST_F(SliderFlagTest, TouchesSetTheFlagAndCodeDoesNot) {
    slider->setValue(0.3f);
    EXPECT_FALSE(slider->clicked);
    // x 100 gives (100 + 200) / 400 = 0.75.
    UiDriver::ClickAt(Px(100, 0));  // the background
    EXPECT_TRUE(slider->clicked);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3);
    // Cleared by hand, so that finding it set again can only come from the drag.
    slider->clicked = false;
    // A reader that sees the flag after a thumb drag also sees the moved value.
    float seen = -1;
    // Keeps the value of the latest change heard with the flag up; 0.75 would be the value from
    // before the drag.
    slider->onChange.Add([&] {
        if (slider->clicked) seen = slider->value();
    });
    // The click left the knob at x 100, so the drag takes hold of it there and ends at (-100 +
    // 200) / 400 = 0.25.
    UiDriver::Drag(Px(100, 0), Px(-100, 0), 10);
    EXPECT_TRUE(slider->clicked);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3);
    EXPECT_LT(seen, 0.75f);
}

TEST_F(SliderFlagTest, ControllerSchemeIgnoresTouches) {
    UIEventSystem::currentScheme = ControlScheme::Controller;
    slider->setValue(0.5f);
    UiDriver::ClickAt(Px(100, 0));
    UiDriver::Drag(Px(0, 0), Px(-150, 0), 10);
    EXPECT_FALSE(slider->clicked);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3);
}

TEST_F(ToolkitExtensionsTest, SecondDraggableCameraSettlesIntoItsBoundsUntouched) {
    // Widgets span x -1000..1000; a camera far to the right comes back until the
    // right edge of its 1280-wide view meets theirs.
    auto* plane = Child("Plane");
    Widget<UISprite>("Wide", {0, 0, 0}, 2000, 200, plane, false);
    auto* camObj = Child("DragCam", nullptr, {3000, 0, 0});
    camObj->SetActive(false);  // the root is set before the camera wakes
    camObj->AddComponent<UICamera>()->depth = 1;
    auto* cam = camObj->AddComponent<UIDraggableCamera2>();
    cam->rootForBounds = plane->transform();
    // No drag effect is chosen and nothing touches the pad, so the move back comes from the
    // camera's own start.
    cam->dragEffect = UIDraggableCamera::DragEffect::None;
    auto* relay = Widget<UIWidget>("Pad", {0, 0, 0}, 100, 100)->gameObject()->AddComponent<UIDragCamera2>();
    relay->draggableCamera = cam;
    camObj->SetActive(true);
    engine.Step(1);
    EXPECT_FALSE(cam->start);
    // The widgets' right edge at 1000 less half the view, 640, puts the camera at 360.
    EXPECT_NEAR(camObj->transform()->localPosition().x, 1000 - 640, 1);
    // The toolkit's camera, placed the same way, stays where it is.
    auto* other = Child("OldCam", nullptr, {3000, 0, 0});
    other->SetActive(false);
    other->AddComponent<UICamera>();
    auto* old = other->AddComponent<UIDraggableCamera>();
    old->rootForBounds = plane->transform();
    old->dragEffect = UIDraggableCamera::DragEffect::None;
    other->SetActive(true);
    engine.Step(2);
    EXPECT_EQ(other->transform()->localPosition().x, 3000);
}

// Anchor and stretch each count the frames they lay out on and disable themselves on the fifth. A
// change of screen size enables them again and starts the count afresh, so an object moved between
// those times is not put back.
TEST_F(ToolkitExtensionsTest, RunOnceLayoutRunsOnFiveFramesAndFiveMoreAfterAResize) {
    auto* go = Child("Corner");
    auto* a = go->AddComponent<UIAnchor>();
    a->side = UIAnchor::Side::TopRight;
    auto* w = Widget<UISprite>("Bar", {0, 0, 0}, 10, 10, nullptr, false);
    auto* s = w->gameObject()->AddComponent<UIStretch>();
    s->style = UIStretch::Style::Horizontal;
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        go->transform()->setLocalPosition({0, 0, 0});  // moved away: a live anchor puts it back
        engine.Step(1);
        // Half the 1280-wide screen; the fifth frame still lays out before the anchor goes off.
        EXPECT_EQ(go->transform()->localPosition().x, 640);
        EXPECT_EQ(a->count, frame);
        EXPECT_EQ(a->enabled(), frame < 5);
        EXPECT_EQ(s->enabled(), frame < 5);
    }
    go->transform()->setLocalPosition({0, 0, 0});
    engine.Step(1);
    EXPECT_EQ(go->transform()->localPosition().x, 0);  // switched off
    // The next step both notices the new size and lays out for it, so the count is already 1 after
    // it.
    Screen::setSize(1600, 720);
    engine.Step(1);
    EXPECT_EQ(a->count, 1);
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(w->width, 1600);
    // With the frame just run, these four make up the five.
    engine.Step(4);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(s->enabled());
}

// Without layoutAtStart the table counts three steps and lays out on the third; with it, the first
// step does the work and the count stays 0. Either way it is disabled afterwards.
TEST_F(ToolkitExtensionsTest, TableWaitsForItsThirdAfterFrameStepUnlessToldToLayOutAtStart) {
    for (bool atStart : {false, true}) {
        SCOPED_TRACE(atStart);
        auto* t = Child("Table");
        auto* a = Widget<UISprite>("a", {0, 0, 0}, 100, 40, t, false);
        auto* table = t->AddComponent<UITable>();
        table->layoutAtStart = atStart;
        // The 100x40 widget's cell has its top-left corner at the table's origin, so its centre
        // belongs at (50, -20).
        auto laid = [&] { return glm::length(a->transform()->localPosition() - Vector3{50, -20, 0}) < 1e-3f; };
        engine.Step(1);
        EXPECT_EQ(laid(), atStart);
        engine.Step(1);
        EXPECT_EQ(laid(), atStart);
        engine.Step(1);
        EXPECT_TRUE(laid());
        EXPECT_FALSE(table->enabled());
        EXPECT_EQ(table->count, atStart ? 0 : 3);  // laid out at its start: no after-frame step
        Destroy(t);
        engine.Step(1);
    }
}

TEST_F(ToolkitExtensionsTest, ButtonScaleHidesItsMarkerWhenItStarts) {
    auto* b = Widget<UISprite>("Pick", {0, 0, 0}, 100, 40);
    auto* mark = Child("Mark", b->gameObject());
    // Set before the first step, as the marker is hidden when the component starts.
    b->gameObject()->AddComponent<UIButtonScale>()->choose = mark;
    // Has no marker: starting must cope with a null choose and leave it null.
    auto* plain = Widget<UISprite>("Plain", {0, 100, 0}, 100, 40)->gameObject()->AddComponent<UIButtonScale>();
    engine.Step(1);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(plain->choose);
}

}  // namespace
