#pragma once
// A named set of curves, played by the Animation component. Loaded from a
// .anim.json data file under Resources (see AnimationClipReader for the format),
// or imported from a glTF file's animations (GltfAnimationImporter).
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/WrapMode.h"

namespace eng {

class AnimationClip : public Asset {
    ENG_OBJECT(AnimationClip, Asset)

    // The name the animation component knows it by: the one the file gives, else
    // the file's name without ".anim".
    std::string clipName() const;
    void setClipName(std::string n) { clipName_ = std::move(n); }

    // Seconds; the last key's time unless the file sets it.
    float length() const { return length_; }
    void setLength(float seconds) { length_ = seconds; }
    WrapMode wrapMode = WrapMode::Default;

    const std::vector<AnimationCurve>& curves() const { return curves_; }
    // Adds a curve; the length grows to its last key when not set explicitly.
    void AddCurve(AnimationCurve curve);

private:
    std::string clipName_;
    std::vector<AnimationCurve> curves_;
    float length_ = 0;
    bool lengthSet_ = false;

    friend class AnimationClipReader;
};

}  // namespace eng
