/*
 * Checks the tween components by stepping a headless engine a counted number of frames and reading
 * the animated value back from the transform or the sprite. The timed cases set a range and a
 * duration, step, and compare with the value worked out for that moment; the curve case calls
 * Sample directly, so no time passes in it. The time scale is set through static calls, so the
 * case that stops it also puts it back.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/Time.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "engine/ui/UISprite.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Frames are 0.02 s: 50 frames make one second.
class TweenTest : public uitest::UiFixture {};

TEST_F(TweenTest, OnceReachesItsEndAtItsDurationThenSwitchesOffAndTellsListeners) {
    auto* go = Child("Mover");
    auto* t = go->AddComponent<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {100, 50, 0};
    t->duration = 1;
    int finished = 0;
    t->onFinished.Add([&] {
        ++finished;
        EXPECT_EQ(UITweener::current(), t);
    });
    // 25 of the 50 frames give a factor of 0.5, so x is half of 100.
    engine.Step(25);
    EXPECT_NEAR(go->transform()->localPosition().x, 50, 1e-3);
    engine.Step(25);
    EXPECT_NEAR(go->transform()->localPosition().x, 100, 1e-4);
    EXPECT_NEAR(go->transform()->localPosition().y, 50, 1e-4);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(finished, 1);
    // The extra frames show that a finished tween does not report a second time.
    engine.Step(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, PingPongGoesBackAndLoopStartsOver) {
    auto* a = Child("A");
    auto* pp = a->AddComponent<TweenScale>();
    pp->from = {1, 1, 1};
    pp->to = {2, 2, 2};
    pp->style = UITweener::Style::PingPong;
    auto* b = Child("B");
    auto* loop = b->AddComponent<TweenScale>();
    loop->from = {1, 1, 1};
    loop->to = {2, 2, 2};
    loop->style = UITweener::Style::Loop;
    engine.Step(50);
    EXPECT_NEAR(a->transform()->localScale().x, 2, 1e-3);
    // 75 frames are one and a half rounds. The ping-pong tween has turned at 1 and come back to
    // 0.5, while the loop has restarted and climbed to 0.5. Both scales read 1.5, so only
    // direction() tells the two apart.
    engine.Step(25);
    EXPECT_NEAR(a->transform()->localScale().x, 1.5f, 1e-3);  // on its way back
    EXPECT_EQ(pp->direction(), -1);
    EXPECT_NEAR(b->transform()->localScale().x, 1.5f, 1e-3);  // second round, from the start again
    EXPECT_EQ(loop->direction(), 1);
    engine.Step(25);
    EXPECT_NEAR(a->transform()->localScale().x, 1, 1e-3);
    EXPECT_TRUE(pp->enabled());
}

TEST_F(TweenTest, DelayReverseResetAndPauseIndependence) {
    auto* go = Child("Fader");
    auto* w = go->AddComponent<UISprite>();
    auto* t = go->AddComponent<TweenAlpha>();
    t->from = 1;
    t->to = 0;
    t->duration = 0.5f;
    t->delay = 0.2f;
    Time::setTimeScale(0);  // paused game: the tween runs on real time
    engine.Step(10);        // the delay
    EXPECT_FLOAT_EQ(w->color.a, 1);
    // 25 frames are the whole 0.5 s fade, which starts only once the 10 delay frames are over.
    engine.Step(25);
    EXPECT_NEAR(w->color.a, 0, 1e-4);
    EXPECT_FALSE(t->enabled());
    // Switches the finished tween on again without a second delay: 13 frames are 0.26 s, or 0.52
    // of the duration, so alpha climbs from 0 to 0.52.
    t->PlayReverse();
    engine.Step(13);
    EXPECT_NEAR(w->color.a, 0.52f, 1e-3);
    t->ResetToBeginning();  // start of the reverse direction: the end value
    EXPECT_NEAR(w->color.a, 0, 1e-4);
    t->ignoreTimeScale = false;
    engine.Step(50);
    EXPECT_NEAR(w->color.a, 0, 1e-4);  // scaled time stands still
    Time::setTimeScale(1);
}

TEST_F(TweenTest, CurvesShapeTheFactor) {
    auto* go = Child("Curved");
    auto* t = go->AddComponent<TweenPosition>();
    t->to = {100, 0, 0};
    // With the tween off and no frame stepped, only the Sample calls below move the object.
    t->setEnabled(false);
    struct Case {
        UITweener::Method method;
        float at, want;
    };
    // EaseIn is 1 - sin(45 degrees) = 0.292893 at the middle, EaseOut its mirror image, and
    // EaseInOut at 0.25 is 0.25 - 1 / (2 pi) = 0.090845, each times 100.
    const std::vector<Case> cases = {
        {UITweener::Method::Linear, 0.5f, 50},
        {UITweener::Method::EaseIn, 0.5f, 29.2893f},
        {UITweener::Method::EaseOut, 0.5f, 70.7107f},
        {UITweener::Method::EaseInOut, 0.25f, 9.0845f},
        {UITweener::Method::BounceOut, 1.0f, 100},
    };
    for (const Case& c : cases) {
        t->method = c.method;
        t->Sample(c.at, false);
        EXPECT_NEAR(go->transform()->localPosition().x, c.want, 1e-3) << int(c.method);
    }
    t->method = UITweener::Method::Linear;
    t->animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);  // smoothstep
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625, times 100.
    t->Sample(0.25f, false);
    EXPECT_NEAR(go->transform()->localPosition().x, 15.625f, 1e-3);
}

TEST_F(TweenTest, BeginStartsFromTheCurrentValue) {
    auto* go = Child("W");
    auto* w = go->AddComponent<UISprite>();
    w->width = 40;
    w->color = {1, 0, 0, 1};
    // Begin takes only the duration and the end value; the start is read from the object, here a
    // width of 40.
    TweenWidth::Begin(go, 0.5f, 140);
    TweenColor::Begin(go, 0.5f, Color{0, 0, 1, 1});
    TweenRotation::Begin(go, 0.5f, {0, 0, 90});
    engine.Step(25);
    EXPECT_EQ(w->width, 140);
    EXPECT_NEAR(w->color.b, 1, 1e-4);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3);
    // Zero duration: there at once.
    TweenPosition::Begin(go, 0, {5, 6, 0});
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 6, 0}));
}

TEST_F(TweenTest, SpringPositionSettlesOnItsTarget) {
    auto* go = Child("S");
    auto* s = SpringPosition::Begin(go, {200, 0, 0}, 10);
    int done = 0;
    s->onFinished.Add([&] { ++done; });
    engine.Step(5);
    float x = go->transform()->localPosition().x;
    EXPECT_GT(x, 100);  // fast at first
    EXPECT_LT(x, 200);
    // The exact comparison below needs the spring to land on the target itself, not merely come
    // close to it.
    engine.Step(200);
    EXPECT_EQ(go->transform()->localPosition().x, 200);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s->enabled());
}

}  // namespace
