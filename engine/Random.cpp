/*
 * Maps draws from one 64-bit engine onto floats and bounded integers; an empty integer range
 * returns early without a draw, leaving the sequence where it was.
 */
#include "engine/Random.h"

namespace eng {

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets 1.0 come out.
    uint64_t bits = gen_() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the difference can overflow int: -2000000000 to 2000000000 spans
    // 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(gen_() % span));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Random& Random::global() {
    static Random r;
    return r;
}

}  // namespace eng
