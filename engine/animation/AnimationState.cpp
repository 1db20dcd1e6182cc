/*
 * Holds the playing state of one clip and sets up its fades; the weight itself is moved frame by
 * frame in AnimationMixer::Update, using the rate computed here.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {
    if (clip_) wrapMode = clip_->wrapMode;
}

void AnimationState::FadeTo(float target, float seconds, bool stopAtZero) {
    target = std::clamp(target, 0.0f, 1.0f);
    stopAtZero_ = stopAtZero;
    if (!(seconds > 0) || weight == target) {
        weight = target;
        fadeRate_ = 0;
        fadeTarget_ = target;
        if (stopAtZero && target == 0) Stop();
        return;
    }
    // The whole way in `seconds`, whatever weight it starts from.
    fadeTarget_ = target;
    // From 0.25 to 1 over 0.5 seconds the rate is 1.5 per second. It is unsigned; the mixer picks
    // the direction by comparing weight and target.
    fadeRate_ = std::abs(target - weight) / seconds;
}

void AnimationState::Stop() {
    enabled = false;
    time = 0;
    weight = 0;
    fadeRate_ = 0;
    stopAtZero_ = false;
}

}  // namespace eng
