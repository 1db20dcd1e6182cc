#pragma once
// What a renderer needs to know about the camera it is drawn for: camera-facing
// geometry (particles, trails, lines) is built per view.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Frustum.h"

namespace eng {

class Camera;

struct RenderView {
    const Camera* camera = nullptr;
    int index = 0;  // position of the camera in this frame's order
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
    glm::vec3 right{1, 0, 0};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Frustum frustum;
    bool orthographic = false;
};

}  // namespace eng
