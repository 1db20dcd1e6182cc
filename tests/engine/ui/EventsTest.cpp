/*
 * Drives the UI with simulated touches and mouse input and checks which objects hear about them,
 * and in what order. A test places widgets, hooks callbacks that append strings to a log or raise
 * a counter, then presses, drags or clicks through the driver, either at a screen point or by
 * object name. Exact comparison of the log covers both missing and surplus events. Positions are
 * mostly given in virtual pixels around the screen centre, which the fixture turns into screen
 * points.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UiDriver.h"

using namespace eng;
using namespace eng::ui;

namespace {

class EventsTest : public uitest::UiFixture {
protected:
    std::vector<std::string> log;

    // Hooks the listener's events so that each one leaves a readable line. The callbacks capture
    // this fixture, whose log must outlive them. For a drop the first argument is the receiver and
    // the second the dragged object, hence "drop Card on Slot".
    void Listen(GameObject* go) {
        auto* l = UIEventListener::Get(go);
        l->onClick.Add([this](GameObject* g) { log.push_back("click " + g->name()); });
        l->onPress.Add([this](GameObject* g, bool p) { log.push_back((p ? "press " : "release ") + g->name()); });
        l->onDragStart.Add([this](GameObject* g) { log.push_back("dragstart " + g->name()); });
        l->onDragEnd.Add([this](GameObject* g) { log.push_back("dragend " + g->name()); });
        l->onDrop.Add([this](GameObject* g, GameObject* d) { log.push_back("drop " + d->name() + " on " + g->name()); });
    }
};

TEST_F(EventsTest, ClickAtButtonPixelReachesItsListenerAndBesideItDoesNot) {
    auto* button = Widget("Play", {100, 50, 0}, 200, 80);
    Listen(button->gameObject());
    // Inside, near the right edge: the button spans x 0..200, y 10..90 around its centre.
    UiDriver::ClickAt(Px(195, 85));
    // The release is reported before the click it completes.
    EXPECT_EQ(log, (std::vector<std::string>{"press Play", "release Play", "click Play"}));
    log.clear();
    UiDriver::ClickAt(Px(205, 50));  // just right of it
    UiDriver::ClickAt(Px(100, 5));   // just below it
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, RootScalingMapsVirtualPixelsToTheScreen) {
    // A 640x360 screen shows the same 1280x720 reference: every virtual pixel is half a pixel.
    Screen::setSize(640, 360);
    // No engine step runs between the resize and the clicks, so the new size has to be picked up
    // by hand.
    ui().CheckScreenSize();
    auto* button = Widget("Play", {200, 0, 0}, 100, 100);
    Listen(button->gameObject());
    // The centre is 200 virtual pixels right of the middle, which is 100 real ones, so x is 320 +
    // 100 = 420. Half the width is 50 virtual or 25 real pixels: 440 is inside the edge at 445,
    // 450 is not.
    UiDriver::ClickAt({320 + 100 + 20, 180});  // 20 px right of the centre pixel of the button
    UiDriver::ClickAt({320 + 100 + 30, 180});  // 60 virtual px right: outside
    EXPECT_EQ(log, (std::vector<std::string>{"press Play", "release Play", "click Play"}));
    auto p = UiDriver::ScreenPointOf(*button->gameObject());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 420, 1e-3);
    EXPECT_NEAR(p->y, 180, 1e-3);
}

TEST_F(EventsTest, TopmostWidgetTakesTheTouch) {
    auto* below = Widget("Below", {0, 0, 0}, 300, 300);
    auto* above = Widget("Above", {0, 0, 0}, 100, 100);
    // Both widgets share a centre, so depth alone decides who gets the touch.
    below->depth = 5;
    above->depth = 1;
    Listen(below->gameObject());
    Listen(above->gameObject());
    UiDriver::ClickAt(Px(0, 0));
    EXPECT_EQ(log.back(), "click Below");  // higher depth draws over the other
    above->depth = 9;
    log.clear();
    UiDriver::ClickAt(Px(0, 0));
    EXPECT_EQ(log.back(), "click Above");
    // A panel of higher depth beats any widget depth of a lower panel.
    auto* top = Child("TopPanel");
    top->AddComponent<UIPanel>()->depth = 3;
    auto* cover = Widget("Cover", {0, 0, 0}, 50, 50, top);
    Listen(cover->gameObject());
    log.clear();
    UiDriver::ClickAt(Px(0, 0));
    EXPECT_EQ(log.back(), "click Cover");
    // Clicking by name does not bypass what lies on top: the call fails, and the error names the
    // covering object.
    EXPECT_FALSE(UiDriver::Click("Above"));
    EXPECT_NE(UiDriver::lastError().find("covered by \"Cover\""), std::string::npos);
}

TEST_F(EventsTest, ClippedPanelHidesHitsOutsideItsRectangle) {
    auto* view = Child("View", nullptr, {0, 0, 0});
    auto* panel = view->AddComponent<UIPanel>();
    panel->clipping = Clipping::SoftClip;
    // The region is a centre followed by a full size, not two corners.
    panel->baseClipRegion = {0, 0, 200, 100};  // x -100..100, y -50..50
    auto* item = Widget<UISprite>("Item", {150, 0, 0}, 200, 40, view);  // x 50..250: half outside
    Listen(item->gameObject());
    // x 80 lies in both the widget and the clip; x 120 lies in the widget only, so the log holds a
    // single click.
    UiDriver::ClickAt(Px(80, 0));
    UiDriver::ClickAt(Px(120, 0));  // on the widget but outside the clip
    EXPECT_EQ(log, (std::vector<std::string>{"press Item", "release Item", "click Item"}));
    // Moving the clip over the rest (as a scroll view does) makes it reachable.
    panel->setClipOffset({100, 0});
    log.clear();
    // The offset of 100 moves the clip to x 0..200, which now includes 120.
    UiDriver::ClickAt(Px(120, 0));
    EXPECT_EQ(log.back(), "click Item");
    // The draw list clips it to the same rectangle on screen.
    DrawList list;
    ui().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clip.enabled);
    // The clip's virtual x 0..200, counted from the screen centre at 640, becomes 640..840 on
    // screen.
    EXPECT_FLOAT_EQ(list.commands[0].clip.x0, 640);
    EXPECT_FLOAT_EQ(list.commands[0].clip.x1, 840);
}

TEST_F(EventsTest, InactiveOrDisabledObjectsTakeNoTouches) {
    auto* a = Widget("A", {0, 0, 0}, 100, 100);
    Listen(a->gameObject());
    a->gameObject()->SetActive(false);
    UiDriver::ClickAt(Px(0, 0));
    a->gameObject()->SetActive(true);
    // The object is active again here, so the disabled collider is the only thing that stops the
    // second click.
    a->gameObject()->GetComponent<UICollider>()->setEnabled(false);
    UiDriver::ClickAt(Px(0, 0));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(UiDriver::Click("A"));
}

TEST_F(EventsTest, DragPastThresholdCancelsTheClickAndDrops) {
    auto* a = Widget("Card", {-200, 0, 0}, 100, 100);
    auto* b = Widget("Slot", {200, 0, 0}, 100, 100);
    Listen(a->gameObject());
    Listen(b->gameObject());
    // A finger that wobbles less than the touch threshold still clicks.
    UiDriver::Drag(Px(-200, 0), Px(-170, 0), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"press Card", "release Card", "click Card"}));
    log.clear();
    // Once the drag has started, the release brings no click. The drop comes between the release
    // and the end of the drag, so a drop handler runs before the dragged object hears that its
    // drag is over.
    UiDriver::Drag(Px(-200, 0), Px(200, 0), 8);
    EXPECT_EQ(log, (std::vector<std::string>{"press Card", "dragstart Card", "release Card", "drop Card on Slot", "dragend Card"}));
    // The mouse has a finer threshold.
    log.clear();
    // Pointer -1 is the mouse. These 20 pixels start a drag, while 30 by touch did not. The
    // release at x -180 is still over Card, which spans -250..-150, and no drop is reported.
    UiDriver::Drag(Px(-200, 0), Px(-180, 0), 4, -1);
    EXPECT_EQ(log, (std::vector<std::string>{"press Card", "dragstart Card", "release Card", "dragend Card"}));
}

TEST_F(EventsTest, ReleaseElsewhereIsNoClick) {
    auto* a = Widget("A", {0, 0, 0}, 100, 100);
    Listen(a->gameObject());
    UiDriver::Press(Px(0, 0), -1);
    // The widget ends at x 50, so the release falls well outside it. The pressed widget still
    // hears the release, but gets no click.
    UiDriver::Release(Px(300, 0), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"press A", "release A"}));
}

TEST_F(EventsTest, ListenerCallbacksAppendOrReplace) {
    auto* a = Widget("A", {0, 0, 0}, 100, 100);
    auto* l = UIEventListener::Get(a->gameObject());
    // A second request returns the same listener, so separate pieces of code can add callbacks to
    // one object.
    EXPECT_EQ(UIEventListener::Get(a->gameObject()), l);
    std::vector<int> calls;
    l->onClick.Add([&](GameObject*) { calls.push_back(1); });
    l->onClick.Add([&](GameObject*) { calls.push_back(2); });
    UiDriver::Click("A");
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    // Set discards both callbacks added before, where Add would have kept them and run in order
    // after them.
    l->onClick.Set([&](GameObject*) { calls.push_back(3); });
    UiDriver::Click("A");
    EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST_F(EventsTest, ThrowingCallbackIsLoggedAndLaterEventsStillArrive) {
    LogCapture logCap;
    auto* a = Widget("A", {0, 0, 0}, 100, 100);
    auto* l = UIEventListener::Get(a->gameObject());
    // Throws on the press only; the release that follows passes false. The exception must end in
    // the log and not reach the driver, or the click would never arrive.
    l->onPress.Add([](GameObject*, bool p) {
        if (p) throw std::runtime_error("bad page");
    });
    int clicks = 0;
    l->onClick.Add([&](GameObject*) { ++clicks; });
    EXPECT_TRUE(UiDriver::Click("A"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logCap.contains("bad page"));
}

TEST_F(EventsTest, ButtonClicksOnlyWhileEnabledAndShowsStateColours) {
    auto* w = Widget("Ok", {0, 0, 0}, 100, 60);
    w->color = {1, 1, 1, 1};
    auto* b = w->gameObject()->AddComponent<UIButton>();
    // Ten steps last 0.2 s, twice this fade, so the colours checked below have reached their
    // targets.
    b->duration = 0.1f;
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    engine.Step(1);
    UiDriver::Press(Px(0, 0));
    engine.Step(10);
    EXPECT_EQ(b->state(), UIButtonColor::State::Pressed);
    EXPECT_NEAR(w->color.r, b->pressed.r, 1e-3);
    UiDriver::Release(Px(0, 0));
    engine.Step(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(w->color.r, 1, 1e-3);
    // Disabling fades to its own colour and makes a click by name fail, so the counter stays at 1
    // until the button is enabled again.
    b->setIsEnabled(false);
    engine.Step(10);
    EXPECT_NEAR(w->color.r, b->disabledColor.r, 1e-3);
    EXPECT_FALSE(UiDriver::Click("Ok"));
    EXPECT_EQ(clicks, 1);
    b->setIsEnabled(true);
    EXPECT_TRUE(UiDriver::Click("Ok"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventsTest, DriverReadsLabelsAndVisibility) {
    auto* l = Widget<UILabel>("Score", {0, 0, 0}, 200, 40, nullptr, false);
    l->text = "1200";
    EXPECT_EQ(UiDriver::LabelText("Score"), "1200");
    // A missing label gives an empty optional, which differs from a label whose text is empty.
    EXPECT_FALSE(UiDriver::LabelText("Nothing"));
    EXPECT_TRUE(UiDriver::IsShown("Score"));
    // The label itself is untouched; a fully transparent panel above it is enough to count as not
    // shown.
    rootPanel->setAlpha(0);
    EXPECT_FALSE(UiDriver::IsShown("Score"));
}

}  // namespace
