#pragma once
// The clips of one animation component and how they mix: play, cross-fade and
// blend by name, the clock of each playing clip, and the weighted sample of all of
// them into a pose. Knows nothing of scene objects; the Animation component binds
// the pose's targets to transforms and fields.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationTarget.h"

namespace eng {

class AnimationMixer {
public:
    // Adds a clip under a name (replacing a clip of that name). Null for a null clip.
    AnimationState* Add(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void Remove(const std::string& name);
    AnimationState* Find(const std::string& name) const;
    size_t count() const { return entries_.size(); }
    std::vector<AnimationState*> states() const;

    // For states whose mode and clip's mode are Default.
    WrapMode defaultWrapMode = WrapMode::Once;
    WrapMode EffectiveWrap(const AnimationState& s) const;

    // Plays the clip at full weight and stops every other one. A clip already
    // playing goes on from where it is. False when there is no such clip (logged once).
    bool Play(const std::string& name);
    // Fades the clip in and every other playing clip out over `fadeLength` seconds;
    // the others stop when faded out. Not above 0: the same as Play.
    bool CrossFade(const std::string& name, float fadeLength);
    // Fades only this clip's weight toward `targetWeight`; the others are left alone.
    bool Blend(const std::string& name, float targetWeight, float fadeLength);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;

    // Moves the clocks and fades on by dt seconds, samples into `pose` when given,
    // then stops the Once clips that ran out and the clips that faded out.
    void Update(float dt, AnimationPose* pose);
    // The pose at the present times, without moving them.
    void Sample(AnimationPose& pose) const;

    const std::vector<AnimationTarget>& targets() const { return targets_; }

private:
    struct Entry {
        std::unique_ptr<AnimationState> state;
        std::vector<size_t> curveTargets;  // a target index for each curve of the clip
    };
    Entry* FindEntry(const std::string& name) const;
    size_t TargetOf(const AnimationCurve& c);
    void Warn(const std::string& name) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<AnimationTarget> targets_;
    mutable std::set<std::string> warned_;
};

}  // namespace eng
