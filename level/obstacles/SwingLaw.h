#pragma once
// The swing of SwingBoard and SO_Ball: constant angular acceleration toward the
// middle, so the swing speeds up from a limit to maxSpeed at the middle and slows to
// rest at the opposite limit. Angles in degrees, signed (positive toward the left
// limit L, negative toward -R).
#include <optional>

struct SwingLaw {
    float L = 0, R = 0;           // the two limits
    float a = 0;                  // angular acceleration, degrees/s²
    float maxSpeed = 0;           // speed at the middle, degrees/s
    bool clampNegativeH = false;  // SO_Ball: a negative root argument counts as 0

    // The angle after dt from the signed angle c, moving toward L when zuo.
    // Empty when the law has no value (the board then keeps its rotation).
    std::optional<float> Next(float c, bool zuo, float dt) const;
    // One frame of the swing from the signed angle c: the low tier's even half-speed
    // swing, or the limit test and the law. Turns zuo at a limit. Empty when the
    // rotation stays as it is.
    std::optional<float> Frame(float c, bool& zuo, float dt, bool low) const;
    // The signed angle of an Euler angle in [0, 360).
    static float Signed(float euler) { return euler > 180 ? euler - 360 : euler; }
};
