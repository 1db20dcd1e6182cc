#pragma once
// One clip in an animation component: its playing time, speed, wrap mode and
// weight, and the fade that moves the weight.
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/WrapMode.h"

namespace eng {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length() : 0.0f; }

    float time = 0;                         // seconds since the start, unwrapped
    float speed = 1;                        // 1 plays forward at normal speed; negative plays backward
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's, then the component's
    float weight = 0;                       // 0..1 share of the pose
    bool enabled = false;                   // playing

    float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
    void setNormalizedTime(float t) { time = t * length(); }

    // Moves the weight to `target` over `seconds` (at once when not above 0);
    // `stopAtZero` stops the state when the weight arrives at 0.
    void FadeTo(float target, float seconds, bool stopAtZero);
    bool fading() const { return fadeRate_ > 0; }
    float fadeTarget() const { return fadeTarget_; }

    // Starts from the beginning.
    void Rewind() { time = 0; }
    void Stop();

private:
    friend class AnimationMixer;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;  // weight per second; 0 when not fading
    bool stopAtZero_ = false;
};

}  // namespace eng
