#pragma once
// Which of the 32 layers touch which: a symmetric 32 x 32 bit table, every pair on
// by default. Used for contacts only; ray casts pick layers with their own mask.
#include <array>
#include <cstddef>
#include <cstdint>

namespace eng {

class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(0xffffffffu); }

    // Layers outside 0..31 are ignored (and never collide).
    void setCollides(int a, int b, bool collide);
    bool collides(int a, int b) const;
    // Bit b set when layer a touches layer b.
    uint32_t mask(int a) const { return valid(a) ? rows_[static_cast<size_t>(a)] : 0u; }

    friend bool operator==(const CollisionMatrix&, const CollisionMatrix&) = default;

private:
    static bool valid(int l) { return l >= 0 && l < 32; }
    std::array<uint32_t, 32> rows_;
};

}  // namespace eng
