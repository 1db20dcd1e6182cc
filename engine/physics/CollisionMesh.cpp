/*
 * Checks triangle data and describes the first problem found, or returns an empty string.
 */
#include "engine/physics/CollisionMesh.h"

#include <cmath>

namespace eng {

std::string CollisionMesh::Validate() const {
    // Tested first, since a count of 0 would pass the multiple of 3 check.
    if (indices_.empty()) return "mesh has no triangles";
    if (indices_.size() % 3 != 0) return "index count " + std::to_string(indices_.size()) + " is not a multiple of 3";
    // With 4 vertices the largest index that passes is 3.
    for (size_t i = 0; i < indices_.size(); ++i)
        if (indices_[i] >= vertices_.size())
            return "index " + std::to_string(i) + " = " + std::to_string(indices_[i]) + " is past the " +
                   std::to_string(vertices_.size()) + " vertices";
    for (size_t i = 0; i < vertices_.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(vertices_[i][k])) return "vertex " + std::to_string(i) + " is not finite";
    return {};
}

}  // namespace eng
