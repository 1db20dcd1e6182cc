#pragma once
// The blend of one frame: for each animated value, the weighted sum of what the
// playing clips say. Weights above 1 in total are scaled down to 1; when they
// add up to less, the value's rest (its value when first animated) fills the gap.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

class AnimationPose {
public:
    struct Value {
        float weight = 0;
        float scalar = 0;
        Vector3 vector{0};
        Quaternion rotation{0, 0, 0, 0};  // summed, aligned to the first rotation added
    };

    void Clear();
    void Resize(size_t targets) { values_.resize(targets); }
    void AddScalar(size_t target, float v, float w);
    void AddVector(size_t target, const Vector3& v, float w);
    void AddRotation(size_t target, const Quaternion& q, float w);

    const Value& value(size_t target) const { return values_[target]; }
    size_t size() const { return values_.size(); }

    // The blended value with the rest filling any weight short of 1.
    float BlendScalar(size_t target, float rest) const;
    Vector3 BlendVector(size_t target, const Vector3& rest) const;
    Quaternion BlendRotation(size_t target, const Quaternion& rest) const;

private:
    std::vector<Value> values_;
};

}  // namespace eng
