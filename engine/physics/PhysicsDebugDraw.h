#pragma once
// Where the world draws its collider outlines. The renderer installs one; headless
// runs install none and nothing is drawn.
#include <glm/vec3.hpp>

namespace eng {

class PhysicsDebugDraw {
public:
    virtual ~PhysicsDebugDraw() = default;
    virtual void drawLine(glm::vec3 from, glm::vec3 to, glm::vec3 color) = 0;
};

}  // namespace eng
