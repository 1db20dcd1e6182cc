#pragma once
// Up to four bone influences of one vertex; weights add up to 1 for a skinned vertex.
namespace eng {

struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;

    bool operator==(const BoneWeight&) const = default;
};

}  // namespace eng
