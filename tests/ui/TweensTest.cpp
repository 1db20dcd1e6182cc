// The game's own tweens: each mixes (1 - f) * from + f * to into its target, and
// writes nothing without one.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UiDriver.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/tweens/ButtonTweenStretchRelative.h"
#include "ui/tweens/TweenAlphas.h"
#include "ui/tweens/TweenAnchor.h"
#include "ui/tweens/TweenBlurEffect.h"
#include "ui/tweens/TweenCameraPosition.h"
#include "ui/tweens/TweenCameraScale.h"
#include "ui/tweens/TweenSprite.h"
#include "ui/tweens/TweenStretch.h"
#include "ui/tweens/TweenStretchRelative.h"

namespace {

// Adds nothing to UiTest; it gives these tests a suite name of their own.
class TweensTest : public UiTest {};

TEST_F(TweensTest, BlurIterationsAreTruncatedAndTheLastSampleSwitchesTheEffectOff) {
    auto* g = Child("Blur");
    auto* blur = g->AddComponent<eng::BlurEffect>();
    auto* tw = g->AddComponent<TweenBlurEffect>();
    tw->fromIterations = 1;
    tw->toIterations = 4;
    tw->fromBlurSpread = 0;
    tw->toBlurSpread = 2;
    // The mixed value 1 + 3f loses its fraction: 0.2 gives 1.6 and so 1, 0.5 gives 2.5 and so 2,
    // 0.8 gives 3.4 and so 3. Rounding to the nearest would fail at 0.2.
    const std::pair<float, int> samples[] = {{0, 1}, {0.2f, 1}, {0.5f, 2}, {0.8f, 3}, {1, 4}};
    for (auto [f, it] : samples) {
        tw->Sample(f, false);
        EXPECT_EQ(blur->iterations, it) << f;
        EXPECT_FLOAT_EQ(blur->blurSpread, 2 * f);
    }
    // The samples included f = 1 and the effect is still on: the flag for the last sample switches
    // it off, not the value of f.
    EXPECT_TRUE(blur->enabled());
    tw->Sample(1, true);
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(blur->iterations, 4);
}

TEST_F(TweensTest, CameraScaleIsTheInverseOfTheOrthographicSize) {
    auto* g = Child("Cam");
    auto* cam = g->AddComponent<eng::Camera>();
    auto* tw = g->AddComponent<TweenCameraScale>();
    tw->from = 2;
    tw->to = 4;
    tw->Sample(0.5f, false);
    // The mix of 2 and 4 at one half is 3, and the camera gets 1/3. Reading the offset inverts the
    // size again and returns 3.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1.0f / 3);
    EXPECT_FLOAT_EQ(tw->offset(), 3);
    // Zero has no inverse, so it is mapped to a size of zero, and a size of zero reads back as
    // zero.
    tw->setOffset(0);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 0);
    EXPECT_FLOAT_EQ(tw->offset(), 0);
}

TEST_F(TweensTest, CameraPositionCountsInColliderSizesWithTheSignInverted) {
    auto* g = Child("Cam");
    auto* cam = g->AddComponent<eng::Camera>();
    auto* box = g->AddComponent<eng::BoxCollider>();
    box->setSize({4, 2, 1});
    cam->transform()->setLocalPosition({0, 0, -7});
    auto* tw = g->AddComponent<TweenCameraPosition>();
    tw->from = {0, 0, 0};
    // One unit is one collider size, so x = 1 moves the camera to -1 * 4 = -4 and y = 1 to -1 * 2
    // = -2. The 99 is there to show that z is not used.
    tw->to = {1, 1, 99};
    tw->Sample(1, true);
    eng::Vector3 p = cam->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, -4);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_FLOAT_EQ(p.z, -7) << "the camera keeps its own z";
    // Reading goes the other way: -(-4) / 4 = 1, so the offset comes back in collider sizes and
    // with its sign restored.
    EXPECT_FLOAT_EQ(tw->offset().x, 1);
    EXPECT_FLOAT_EQ(tw->offset().y, 1);
}

TEST_F(TweensTest, SpriteSwapsAtHalfAndAlwaysOnTheLastSample) {
    auto* s = Child("S")->AddComponent<eng::ui::UISprite>();
    auto* tw = Child("T")->AddComponent<TweenSprite>();
    tw->target = s;
    tw->from = "a";
    tw->to = "b";
    // The change comes at exactly 0.5, not after it. In the last row f is only 0.2, so the flag
    // alone must bring the final sprite.
    const std::tuple<float, bool, const char*> samples[] = {
        {0, false, "a"}, {0.49f, false, "a"}, {0.5f, false, "b"}, {0.2f, true, "b"}};
    for (auto [f, last, name] : samples) {
        tw->Sample(f, last);
        EXPECT_EQ(s->spriteName(), name) << f << " " << last;
    }
}

TEST_F(TweensTest, AlphasCrossFadeTwoGroupsAndPulseBackAndForth) {
    auto* s1 = Child("S1")->AddComponent<eng::ui::UISprite>();
    auto* s2 = Child("S2")->AddComponent<eng::ui::UISprite>();
    auto* g = Child("T");
    // Switched off while the two groups are filled in, so that both are in place when the object
    // is switched on.
    g->SetActive(false);
    auto* tw = g->AddComponent<TweenAlphas>();
    tw->alpha1 = {eng::Ref<eng::ui::UISprite>(s1)};
    tw->alpha2 = {eng::Ref<eng::ui::UISprite>(s2)};
    g->SetActive(true);
    // The test sets neither style nor duration; both values come from the component.
    EXPECT_EQ(tw->style, eng::ui::UITweener::Style::PingPong);
    EXPECT_FLOAT_EQ(tw->duration, 0.9f);
    tw->Sample(0.25f, false);
    // The groups move in opposite directions: at 0.25 the first is at 1 - 0.25 and the second at
    // 0.25. The tween's own alpha follows the first group.
    EXPECT_FLOAT_EQ(s1->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(s2->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(tw->alpha, 0.75f);
}

TEST_F(TweensTest, AnchorAndStretchTakeTheValue) {
    auto* g = Child("A");
    auto* anchor = g->AddComponent<eng::ui::UIAnchor>();
    auto* stretch = g->AddComponent<eng::ui::UIStretch>();
    auto* ta = g->AddComponent<TweenAnchor>();
    auto* ts = g->AddComponent<TweenStretch>();
    ta->from = {0, 0};
    ta->to = {1.5f, -1};
    ts->from = {1, 1};
    ts->to = {0.5f, 2};
    ta->Sample(0.5f, false);
    ts->Sample(0.5f, false);
    // Each axis is mixed by itself: the anchor gets 0.5 * 1.5 = 0.75 and 0.5 * -1 = -0.5, the
    // stretch 0.5 * 1 + 0.5 * 0.5 = 0.75 and 0.5 * 1 + 0.5 * 2 = 1.5.
    EXPECT_FLOAT_EQ(anchor->relativeOffset.x, 0.75f);
    EXPECT_FLOAT_EQ(anchor->relativeOffset.y, -0.5f);
    EXPECT_FLOAT_EQ(stretch->relativeSize.x, 0.75f);
    EXPECT_FLOAT_EQ(stretch->relativeSize.y, 1.5f);
}

TEST_F(TweensTest, WithoutTheirTargetTweensWriteNothingAndReadZero) {
    auto* g = Child("Bare");
    auto* ta = g->AddComponent<TweenAnchor>();
    auto* tc = g->AddComponent<TweenCameraScale>();
    auto* tp = g->AddComponent<TweenCameraPosition>();
    auto* tb = g->AddComponent<TweenBlurEffect>();
    // The list needs its type spelled out, because four different pointer types give no common one
    // to deduce. Sampling with the last flag also takes the blur tween to the point where it would
    // switch its effect off.
    for (eng::ui::UITweener* t : std::initializer_list<eng::ui::UITweener*>{ta, tc, tp, tb}) t->Sample(1, true);
    EXPECT_FLOAT_EQ(ta->offset().x, 0);
    EXPECT_FLOAT_EQ(tc->offset(), 0);
    EXPECT_FLOAT_EQ(tp->offset().x, 0);
}

TEST_F(TweensTest, RelativeStretchMeasuresFromTheSizeAtTheFirstFrame) {
    auto* g = Child("Button");
    auto* stretch = g->AddComponent<eng::ui::UIStretch>();
    stretch->relativeSize = {0.4f, 0.2f};
    auto* tw = g->AddComponent<TweenStretchRelative>();
    tw->to = {2, 2};
    tw->Sample(0.5f, false);  // before the first frame: nothing known yet
    EXPECT_FLOAT_EQ(stretch->relativeSize.x, 0.4f);
    // Set back to 1 before the frame runs, so the factor of 2 used above is not in force during
    // that step.
    tw->to = {1, 1};
    engine->Step(1);
    tw->from = {1, 1};
    tw->to = {0.5f, 0.5f};
    tw->Sample(1, true);
    // The values are factors of the size found at the first frame, not sizes: 0.4 * 0.5 = 0.2 and
    // 0.2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(stretch->relativeSize.x, 0.2f);
    EXPECT_FLOAT_EQ(stretch->relativeSize.y, 0.1f);
}

TEST_F(TweensTest, HoldingTheButtonPlaysTheShrinkAndReleasingPlaysItBack) {
    auto* g = Child("Button");
    auto* w = g->AddComponent<eng::ui::UIWidget>();
    w->width = 100;
    w->height = 100;
    g->AddComponent<eng::ui::UICollider>();
    auto* stretch = g->AddComponent<eng::ui::UIStretch>();
    stretch->relativeSize = {0.5f, 0.5f};
    auto* tw = g->AddComponent<TweenStretchRelative>();
    tw->from = {1, 1};
    tw->to = {0.9f, 0.9f};
    // Off at the start, so that it is the press that sets it going.
    tw->setEnabled(false);
    auto* press = g->AddComponent<ButtonTweenStretchRelative>();
    // The tween was not assigned by the test: the button component found it on its own object,
    // which is why the tween is added first.
    EXPECT_EQ(press->tween.get(), tw);
    engine->Step(1);
    eng::ui::UiDriver::Press({640, 360});
    EXPECT_TRUE(tw->enabled());
    // Long enough for the tween to finish, since the check is on its end value: 0.5 * 0.9 = 0.45.
    // The release below gets the same time to come back to 0.5 * 1.
    engine->StepSeconds(1.5f);
    EXPECT_NEAR(stretch->relativeSize.x, 0.45f, 1e-5);
    eng::ui::UiDriver::Release({640, 360});
    engine->StepSeconds(1.5f);
    EXPECT_NEAR(stretch->relativeSize.x, 0.5f, 1e-5);
    // Switched off, it ignores the press.
    press->setEnabled(false);
    // Factors of 2 differ from the size at rest, so a tween that did start would have something to
    // change.
    tw->from = tw->to = {2, 2};
    eng::ui::UiDriver::Press({640, 360});
    EXPECT_FALSE(tw->enabled());
}

}  // namespace
