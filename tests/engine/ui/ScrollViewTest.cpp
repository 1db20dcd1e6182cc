#include "UiFixture.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UiDriver.h"

using namespace eng;
using namespace eng::ui;

namespace {

// A vertical list in a 400x200 window at the screen centre (y -100..100): ten rows
// of 40 pixels from y 100 down to -300.
class ScrollViewTest : public uitest::UiFixture {
protected:
    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
    UISprite* first = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        auto* go = Child("List");
        panel = go->AddComponent<UIPanel>();
        panel->clipping = Clipping::SoftClip;
        panel->baseClipRegion = {0, 0, 400, 200};
        view = go->AddComponent<UIScrollView>();
        view->movement = UIScrollView::Movement::Vertical;
        for (int i = 0; i < 10; ++i) {
            auto* row = Widget<UISprite>("Row" + std::to_string(i), {0, 80.0f - 40 * i, 0}, 380, 40, go);
            row->gameObject()->AddComponent<UIDragScrollView>();
            if (i == 0) first = row;
        }
        engine.Step(1);
    }
    float contentTop() { return view->bounds().max.y - panel->clipOffset().y; }  // in the window's frame
    float offset() { return go()->transform()->localPosition().y; }
    GameObject* go() { return view->gameObject(); }
};

TEST_F(ScrollViewTest, DragMovesTheContentAndItStaysWithinBounds) {
    // Finger up 200 px: the list follows (less the thresholds), the window stays.
    UiDriver::Drag(Px(0, -50), Px(0, 150), 10);
    float moved = offset();
    EXPECT_GT(moved, 100);
    EXPECT_LT(moved, 200);
    EXPECT_EQ(panel->finalClipRegion().y + offset(), 0);  // clip offset moved back by as much
    engine.Step(120);  // momentum runs out
    EXPECT_GE(offset(), moved);
    Bounds2 b = view->bounds();
    Vector4 clip = panel->finalClipRegion();
    EXPECT_GE(b.max.y, clip.y + clip.w / 2 - 0.5f);  // the content still covers the window
    EXPECT_LE(b.min.y, clip.y - clip.w / 2 + 0.5f);
    // Row 0 went up out of the window: it no longer takes touches.
    EXPECT_FALSE(UiDriver::Click("Row0"));
}

TEST_F(ScrollViewTest, PulledPastTheEndItSpringsBack) {
    // At the top already: pulling down moves it half as far, and it comes back.
    UiDriver::Press(Px(0, 0));
    for (int i = 1; i <= 10; ++i) UiDriver::Move(Px(0, -15.0f * i));
    float pulled = offset();
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -150 * 0.5f - 1);
    UiDriver::Release(Px(0, -150));
    EXPECT_TRUE(go()->GetComponent<SpringPanel>()->enabled());
    engine.Step(150);
    EXPECT_NEAR(offset(), 0, 0.05f);
    EXPECT_NEAR(first->worldCorners()[1].y, panel->worldCorners()[1].y, 1e-3);
}

TEST_F(ScrollViewTest, ATapOnARowStillClicksButADragDoesNot) {
    int clicks = 0;
    UIEventListener::Get(first->gameObject())->onClick.Add([&](GameObject*) { ++clicks; });
    EXPECT_TRUE(UiDriver::Click("Row0"));
    EXPECT_EQ(clicks, 1);
    UiDriver::Drag(Px(0, 80), Px(0, 150), 5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ScrollBarFollowsAndDrivesTheContent) {
    auto* track = Widget<UISprite>("Track", {210, 0, 0}, 20, 200);
    auto* thumb = Widget<UISprite>("Thumb", {210, 0, 0}, 20, 200);
    auto* bar = track->gameObject()->AddComponent<UIScrollBar>();
    bar->foregroundWidget = thumb;
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    view->verticalScrollBar = bar;
    go()->SetActive(false);
    go()->SetActive(true);  // hooks the bar
    view->UpdateScrollbars(true);
    EXPECT_NEAR(bar->value(), 0, 1e-4);
    EXPECT_NEAR(bar->barSize(), 0.5f, 1e-4);  // 200 of 400 in view
    EXPECT_EQ(thumb->height, 100);
    view->SetDragAmount(0, 1, true);  // the bottom
    EXPECT_NEAR(offset(), 200, 1e-3);
    EXPECT_NEAR(bar->value(), 1, 1e-4);
    bar->setValue(0.5f);  // the bar moves the list
    EXPECT_NEAR(offset(), 100, 1e-3);
    // The wheel scrolls toward the top.
    UiDriver::Scroll(Px(0, 0), 1);
    engine.Step(60);
    EXPECT_LT(offset(), 100);
    EXPECT_GE(offset(), -0.05f);  // not past the top, give or take the spring's last step
}

TEST_F(ScrollViewTest, SliderTakesTheValueUnderTheFinger) {
    auto* bg = Widget<UISprite>("Slider", {0, 250, 0}, 400, 20);
    auto* fg = Widget<UISprite>("Fill", {0, 250, 0}, 400, 20, nullptr, false);
    fg->spriteType = UISprite::Type::Filled;
    auto* knob = Widget<UISprite>("Knob", {0, 250, 0}, 30, 30);
    knob->depth = 2;
    auto* s = bg->gameObject()->AddComponent<UISlider>();
    s->foregroundWidget = fg;
    s->thumb = knob->transform();
    int changes = 0;
    s->onChange.Add([&] { ++changes; });
    engine.Step(1);
    UiDriver::ClickAt(Px(100, 250));  // three quarters along
    EXPECT_NEAR(s->value(), 0.75f, 1e-3);
    EXPECT_NEAR(fg->fillAmount, 0.75f, 1e-3);
    EXPECT_NEAR(knob->transform()->localPosition().x, 100, 1e-2);
    // Dragging the knob keeps the offset of where it was taken.
    UiDriver::Drag(Px(110, 250), Px(-90, 250), 10);
    EXPECT_NEAR(s->value(), 0.25f, 1e-3);
    s->numberOfSteps = 5;
    s->setValue(0.3f);
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    EXPECT_GE(changes, 2);
}

}  // namespace
