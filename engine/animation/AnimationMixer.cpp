/*
 * Mixes playing clips into one weighted pose. Adding a clip resolves its curves to slots in a
 * target list shared by all clips, so sampling can sum contributions by index. Play, CrossFade and
 * Blend only change the states' clocks, weights and fades; Update then moves these on, samples,
 * and carries out the stops it has collected. Sample can also run alone, since it reads the states
 * without changing them.
 */
#include "engine/animation/AnimationMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/animation/AnimationTime.h"

namespace eng {

namespace {
// Weights summed over frames land a hair from their target.
constexpr float kWeightEpsilon = 1e-5f;
}  // namespace

// The returned pointer stays good while other clips come and go, because each state has its own
// allocation; removing or replacing this name ends it. curveTargets is filled in curve order and
// Sample reads it by curve index, so the clip must not gain curves after this.
AnimationState* AnimationMixer::Add(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return nullptr;
    Remove(name);
    auto e = std::make_unique<Entry>();
    e->state = std::make_unique<AnimationState>(name, clip);
    for (const AnimationCurve& c : clip->curves()) e->curveTargets.push_back(TargetOf(c));
    entries_.push_back(std::move(e));
    return entries_.back()->state.get();
}

// Finds the slot for a curve or appends one. Euler curves are filed under Rotation so that both
// kinds of rotation key blend in the same slot. Slots are never removed or reordered, which keeps
// the indices stored in entries valid.
size_t AnimationMixer::TargetOf(const AnimationCurve& c) {
    AnimationTarget t{c.path, c.property == AnimatedProperty::EulerAngles ? AnimatedProperty::Rotation : c.property,
                      c.component, c.field};
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i] == t) return i;
    targets_.push_back(std::move(t));
    return targets_.size() - 1;
}

void AnimationMixer::Remove(const std::string& name) {
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& e) { return e->state->name() == name; });
}

AnimationMixer::Entry* AnimationMixer::FindEntry(const std::string& name) const {
    for (auto& e : entries_)
        if (e->state->name() == name) return e.get();
    return nullptr;
}

AnimationState* AnimationMixer::Find(const std::string& name) const {
    Entry* e = FindEntry(name);
    return e ? e->state.get() : nullptr;
}

std::vector<AnimationState*> AnimationMixer::states() const {
    std::vector<AnimationState*> out;
    for (auto& e : entries_) out.push_back(e->state.get());
    return out;
}

// The first mode that isn't Default wins: the state's, then the clip's, then the mixer's. If all
// three are Default the result is Once, so callers never get Default back.
WrapMode AnimationMixer::EffectiveWrap(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip() && s.clip()->wrapMode != WrapMode::Default) return s.clip()->wrapMode;
    return defaultWrapMode == WrapMode::Default ? WrapMode::Once : defaultWrapMode;
}

void AnimationMixer::Warn(const std::string& name) const {
    if (warned_.insert(name).second) Log::warn("animation", "no clip named \"" + name + "\" to play");
}

bool AnimationMixer::Play(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) {
        Warn(name);
        return false;
    }
    for (auto& e : entries_)
        if (e->state.get() != s) e->state->Stop();
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
    }
    // Ends any fade under way; otherwise the next Update would go on pulling the weight to the old
    // target and might stop the clip there.
    s->weight = 1;
    s->fadeRate_ = 0;
    s->stopAtZero_ = false;
    return true;
}

bool AnimationMixer::CrossFade(const std::string& name, float fadeLength) {
    // Written as a negation so that NaN also takes the Play path.
    if (!(fadeLength > 0)) return Play(name);
    AnimationState* s = Find(name);
    if (!s) {
        Warn(name);
        return false;
    }
    // A stopped clip enters from weight 0, while one already playing, even one fading out, keeps
    // its time and weight and turns round from there.
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
        s->weight = 0;
    }
    s->FadeTo(1, fadeLength, false);
    for (auto& e : entries_)
        if (e->state.get() != s && e->state->enabled) e->state->FadeTo(0, fadeLength, true);
    return true;
}

bool AnimationMixer::Blend(const std::string& name, float targetWeight, float fadeLength) {
    AnimationState* s = Find(name);
    if (!s) {
        Warn(name);
        return false;
    }
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
        s->weight = 0;
    }
    // With stopAtZero false, a clip blended down to 0 stays enabled and its clock keeps running,
    // so it can be blended back in without restarting.
    s->FadeTo(targetWeight, fadeLength, false);
    return true;
}

void AnimationMixer::Stop() {
    for (auto& e : entries_) e->state->Stop();
}

void AnimationMixer::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) s->Stop();
}

bool AnimationMixer::IsPlaying(const std::string& name) const {
    AnimationState* s = Find(name);
    return s && s->enabled;
}

bool AnimationMixer::isPlaying() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->state->enabled; });
}

void AnimationMixer::Update(float dt, AnimationPose* pose) {
    // Stops wait until after sampling, because Stop clears the time and weight that Sample needs.
    std::vector<AnimationState*> ending;
    for (auto& e : entries_) {
        AnimationState& s = *e->state;
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        if (s.fadeRate_ > 0) {
            float step = s.fadeRate_ * dt;
            // Clamping to the target prevents overshoot: at weight 0.9, target 1 and step 0.2 the
            // result is 1, not 1.1.
            s.weight = s.weight < s.fadeTarget_ ? std::min(s.fadeTarget_, s.weight + step)
                                                : std::max(s.fadeTarget_, s.weight - step);
            if (std::abs(s.weight - s.fadeTarget_) < kWeightEpsilon) {
                s.weight = s.fadeTarget_;
                s.fadeRate_ = 0;
                if (s.stopAtZero_ && s.fadeTarget_ == 0) ending.push_back(&s);
            }
        }
        // A state may be listed twice, by its fade and by its end; a second Stop changes nothing.
        if (EffectiveWrap(s) == WrapMode::Once && AnimationTime::PastEnd(s.time, s.length(), s.speed))
            ending.push_back(&s);
    }
    // The last key of a clip that ends now is still shown this frame.
    if (pose) Sample(*pose);
    for (AnimationState* s : ending) s->Stop();
}

void AnimationMixer::Sample(AnimationPose& pose) const {
    pose.Resize(targets_.size());
    pose.Clear();
    float total = 0;
    for (auto& e : entries_)
        if (e->state->enabled) total += std::max(e->state->weight, 0.0f);
    // With nothing to show, the pose is left sized and cleared, so every slot has weight 0 and
    // blends to its rest.
    if (total <= 0) return;
    // Two clips at weight 1 give a scale of 0.5 each. A single clip at 0.3 is not scaled up; the
    // missing 0.7 is left for the rest value.
    float scale = total > 1 ? 1 / total : 1;
    for (auto& e : entries_) {
        const AnimationState& s = *e->state;
        if (!s.enabled || s.weight <= 0) continue;
        float w = s.weight * scale;
        float t = AnimationTime::Wrap(s.time, s.length(), EffectiveWrap(s));
        const auto& curves = s.clip()->curves();
        for (size_t i = 0; i < curves.size(); ++i) {
            const AnimationCurve& c = curves[i];
            size_t target = e->curveTargets[i];
            if (auto* f = std::get_if<FloatTrack>(&c.track)) {
                pose.AddScalar(target, f->Evaluate(t), w);
            } else if (auto* r = std::get_if<RotationTrack>(&c.track)) {
                pose.AddRotation(target, r->Evaluate(t), w);
            } else if (auto* v = std::get_if<Vector3Track>(&c.track)) {
                Vector3 value = v->Evaluate(t);
                // Euler keys are interpolated as degrees and converted only here, so halfway
                // between keys of 0 and 360 the value is 180 rather than no turn at all.
                if (c.property == AnimatedProperty::EulerAngles)
                    pose.AddRotation(target, Math::Euler(value), w);
                else
                    pose.AddVector(target, value, w);
            }
        }
    }
}

}  // namespace eng
