/*
 * Edits and reads the layer table, one row of bits per layer.
 */
#include "engine/physics/CollisionMatrix.h"

namespace eng {

void CollisionMatrix::setCollides(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    // Both rows are written to keep the table symmetric: (2, 5, false) clears bit 5 of row 2 and
    // bit 2 of row 5.
    auto set = [&](int row, int col) {
        uint32_t bit = 1u << col;
        rows_[static_cast<size_t>(row)] = collide ? (rows_[static_cast<size_t>(row)] | bit) : (rows_[static_cast<size_t>(row)] & ~bit);
    };
    set(a, b);
    set(b, a);
}

bool CollisionMatrix::collides(int a, int b) const {
    if (!valid(a) || !valid(b)) return false;
    return (rows_[static_cast<size_t>(a)] >> b) & 1u;
}

}  // namespace eng
