/*
 * Accumulates weighted values per target slot, then resolves each slot against a rest value.
 * Resize and Clear must come before the Add calls, which index without a bounds check, and the
 * Blend calls come last.
 */
#include "engine/animation/AnimationPose.h"

namespace eng {

void AnimationPose::Clear() {
    for (Value& v : values_) v = Value{};
}

void AnimationPose::AddScalar(size_t t, float v, float w) {
    values_[t].scalar += v * w;
    values_[t].weight += w;
}

void AnimationPose::AddVector(size_t t, const Vector3& v, float w) {
    values_[t].vector += v * w;
    values_[t].weight += w;
}

void AnimationPose::AddRotation(size_t t, const Quaternion& q, float w) {
    Value& v = values_[t];
    // q and -q are the same rotation; add on the side of what is there already.
    Quaternion aligned = (v.weight > 0 && glm::dot(v.rotation, q) < 0) ? -q : q;
    v.rotation += aligned * w;
    v.weight += w;
}

float AnimationPose::BlendScalar(size_t t, float rest) const {
    const Value& v = values_[t];
    // Dividing by the weight gives a plain average when the total passes 1. Below that the rest
    // fills in: a scalar of 10 at weight 0.25 with rest 2 gives 2.5 + 1.5 = 4.
    if (v.weight >= 1) return v.scalar / v.weight;
    return v.scalar + rest * (1 - v.weight);
}

Vector3 AnimationPose::BlendVector(size_t t, const Vector3& rest) const {
    const Value& v = values_[t];
    if (v.weight >= 1) return v.vector / v.weight;
    return v.vector + rest * (1 - v.weight);
}

Quaternion AnimationPose::BlendRotation(size_t t, const Quaternion& rest) const {
    const Value& v = values_[t];
    Quaternion sum = v.rotation;
    if (v.weight < 1) {
        Quaternion r = (v.weight > 0 && glm::dot(sum, rest) < 0) ? -rest : rest;
        sum += r * (1 - v.weight);
    }
    float len = glm::length(sum);
    // Rotations that cancel out leave no direction to normalise, so the rest is used.
    return len > 1e-8f ? sum / len : rest;
}

}  // namespace eng
