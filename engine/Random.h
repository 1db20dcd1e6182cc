#pragma once
// Seeded random source. The engine holds one global instance that code draws from;
// tests and headless runs replace its seed for repeatable games.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}

    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    float range(float min, float max);

    static Random& global();

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
