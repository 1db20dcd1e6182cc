#pragma once
// Matrices between the engine's left-handed world (y up, +z forward) and GL's
// right-handed eye space (-z forward). The z flip lives here and nowhere else.
#include <glm/mat4x4.hpp>

namespace eng {

class RenderMath {
public:
    // World-to-eye for GL from the camera's local-to-world matrix (scale ignored).
    static glm::mat4 viewMatrix(const glm::mat4& cameraToWorld);
    // GL clip space (-1..1 depth); fov in degrees, vertical.
    static glm::mat4 perspective(float fovDegrees, float aspect, float nearClip, float farClip);
    // size is half the view height, as an orthographic camera's size is.
    static glm::mat4 orthographic(float size, float aspect, float nearClip, float farClip);
    // Pixel-space projection for 2D: (0, 0) lower-left, y up.
    static glm::mat4 screenOrtho(float width, float height);
};

}  // namespace eng
