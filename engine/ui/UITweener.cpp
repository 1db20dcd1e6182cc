/*
 * Moves a factor between 0 and 1 by frame time and hands the shaped result to the subclass. Update
 * waits out the delay, advances factor_ by amountPerDelta(), applies the style and calls Sample,
 * which clamps, runs Shape and calls OnUpdate. The direction lives in the sign of amountPerDelta_,
 * set by Play and flipped by PingPong; the size is worked out from duration at each use, so
 * duration may change while the tween runs.
 */
#include "engine/ui/UITweener.h"

#include <cmath>

#include "engine/Time.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UITweener) {
    ENG_FIELD(method);
    ENG_FIELD(style);
    ENG_FIELD(animationCurve);
    ENG_FIELD(ignoreTimeScale);
    ENG_FIELD(delay);
    ENG_FIELD(duration);
    ENG_FIELD(tweenGroup);
}

namespace {
UITweener* g_currentTweener = nullptr;
// A factor this close to an end counts as there, so float sums of frame times end on time.
constexpr float kEndEpsilon = 1e-4f;

// Four parabolas that meet at 1: at v = 1/2.75 the first gives 1 and the second starts from 0.25 +
// 0.75 = 1.
float BounceOut(float v) {
    if (v < 1 / 2.75f) return 7.5625f * v * v;
    if (v < 2 / 2.75f) {
        v -= 1.5f / 2.75f;
        return 7.5625f * v * v + 0.75f;
    }
    if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        return 7.5625f * v * v + 0.9375f;
    }
    v -= 2.625f / 2.75f;
    return 7.5625f * v * v + 0.984375f;
}
}  // namespace

UITweener* UITweener::current() {
    return g_currentTweener;
}

float UITweener::amountPerDelta() const {
    // A duration of zero or less would divide by zero or turn the direction round, so a fixed fast
    // rate stands in.
    float a = duration > 0 ? 1.0f / duration : 1000.0f;
    return amountPerDelta_ < 0 ? -a : a;
}

void UITweener::setTweenFactor(float f) { factor_ = std::clamp(f, 0.0f, 1.0f); }

float UITweener::Shape(float v) const {
    constexpr float pi = 3.14159265f;
    switch (method) {
        case Method::EaseIn: v = 1 - std::sin(0.5f * pi * (1 - v)); break;
        case Method::EaseOut: v = std::sin(0.5f * pi * v); break;
        case Method::EaseInOut: v = v - std::sin(2 * pi * v) / (2 * pi); break;
        case Method::BounceIn: v = 1 - BounceOut(1 - v); break;
        case Method::BounceOut: v = BounceOut(v); break;
        case Method::Linear: break;
    }
    return animationCurve.keys.empty() ? v : animationCurve.Evaluate(v);
}

void UITweener::Sample(float factor, bool isFinished) { OnUpdate(Shape(std::clamp(factor, 0.0f, 1.0f)), isFinished); }

void UITweener::Play(bool forward) {
    amountPerDelta_ = forward ? 1.0f : -1.0f;
    setEnabled(true);
}

void UITweener::Toggle() { Play(amountPerDelta_ < 0); }

void UITweener::ResetToBeginning() {
    // A negative value makes the next Update load the full delay again.
    delayLeft_ = -1;
    factor_ = amountPerDelta_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (delayLeft_ < 0) delayLeft_ = delay;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 0.010 s of delay left and a frame of 0.016 s, the tween already moves by 0.006 s.
        dt = -delayLeft_;  // what is left of this frame after the delay
        delayLeft_ = 0;
    }
    factor_ += amountPerDelta() * dt;
    if (style == Style::Loop) {
        // Keeps the overshoot, so the loop does not drift: 1.25 becomes 0.25, and -0.25 in reverse
        // becomes 0.75.
        if (factor_ > 1) factor_ -= std::floor(factor_);
        else if (factor_ < 0) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1) {
            // The overshoot is reflected at the end: 1.25 becomes 0.75, now moving backwards.
            factor_ = 1 - (factor_ - std::floor(factor_));
            amountPerDelta_ = -amountPerDelta_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = -amountPerDelta_;
        }
    }
    const bool forward = amountPerDelta_ > 0;
    if (style == Style::Once && (duration <= 0 || (forward && factor_ >= 1 - kEndEpsilon) || (!forward && factor_ <= kEndEpsilon))) {
        factor_ = forward ? 1.0f : 0.0f;
        Sample(factor_, true);
        // Switched off before onFinished, so a handler that plays this tween again leaves it
        // running.
        setEnabled(false);
        // Restored afterwards, so if a handler makes another tween finish, current() returns to
        // this one.
        UITweener* saved = g_currentTweener;
        g_currentTweener = this;
        onFinished();
        g_currentTweener = saved;
        return;
    }
    Sample(factor_, false);
}

}  // namespace eng::ui
