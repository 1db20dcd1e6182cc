#pragma once
// Float comparison with a tolerance, in single precision: Equal(1.0f, 1.01f) holds,
// since 1.01f - 1.0f is just under 0.01f (in double precision it would not).
#include <cmath>

namespace Qv::Maths {

class MathHelper {
public:
    static constexpr float DEFAULT_ERROR = 0.01f;

    // |left - right| <= error, the bound included.
    static bool Equal(float left, float right, float error) { return std::fabs(left - right) <= error; }
    static bool Equal(float left, float right) { return Equal(left, right, DEFAULT_ERROR); }
};

}  // namespace Qv::Maths
