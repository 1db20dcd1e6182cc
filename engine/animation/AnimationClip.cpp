/*
 * Holds a clip's curves, name and length, and registers the reader for .anim.json files during
 * static initialization.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/animation/AnimationClipReader.h"

namespace eng {

ENG_REGISTER(AnimationClip) {}

namespace {
const bool g_clipLoader = [] {
    Resources::RegisterLoader(AnimationClip::StaticType(), {".anim.json"},
                              [](const std::filesystem::path& file) { return AnimationClipReader::ReadFile(file); });
    return true;
}();
}  // namespace

std::string AnimationClip::clipName() const {
    if (!clipName_.empty()) return clipName_;
    std::string n = name();
    const std::string suffix = ".anim";
    // "Day1.anim" gives "Day1"; a name that is just ".anim" stays whole, so stripping never
    // empties it.
    if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        n.erase(n.size() - suffix.size());
    return n;
}

void AnimationClip::AddCurve(AnimationCurve curve) {
    // endTime() must be read before the curve is moved away below.
    if (!lengthSet_) length_ = std::max(length_, curve.endTime());
    curves_.push_back(std::move(curve));
}

}  // namespace eng
