#pragma once
// A row of the fish table (FishData), one property per column in column order.
// Nothing uses it.
#include <cstdint>
#include <string>

#include "engine/TypeRegistry.h"

class JsonFish {
    ENG_STRUCT(JsonFish)

    int32_t IsComplete = 0;
    std::string UID;
    std::string ObjectType;
    int32_t No = 0;
    int32_t Order = 0;
    std::string Name;
    float Probability = 0;
    std::string Grade;
    float Weight = 0;
    int32_t Strength = 0;
    std::string RecLurePropsPropID;
    int32_t Coins = 0;
    int32_t XP = 0;
    std::string LocationSceneUID;

    // "[JsonFish: IsComplete=..., UID=..., ..., LocationSceneUID=...]"
    std::string ToString() const;
};
