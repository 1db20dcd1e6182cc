/*
 * Builds the matrices that take world points to GL eye space and from there to clip space.
 */
#include "engine/render/RenderMath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace eng {

glm::mat4 RenderMath::viewMatrix(const glm::mat4& cameraToWorld) {
    glm::mat4 rigid(1.0f);
    // Unit axes drop the camera's scale, which the inverse would otherwise apply to the whole
    // view.
    for (int c = 0; c < 3; ++c) rigid[c] = glm::vec4(glm::normalize(glm::vec3(cameraToWorld[c])), 0.0f);
    rigid[3] = cameraToWorld[3];
    // Negates eye z: a point 5 units ahead of the camera ends at z = -5.
    glm::mat4 flip(1.0f);
    flip[2][2] = -1.0f;
    return flip * glm::inverse(rigid);
}

glm::mat4 RenderMath::perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveRH_NO(glm::radians(fovDegrees), aspect, nearClip, farClip);
}

glm::mat4 RenderMath::orthographic(float size, float aspect, float nearClip, float farClip) {
    return glm::orthoRH_NO(-size * aspect, size * aspect, -size, size, nearClip, farClip);
}

glm::mat4 RenderMath::screenOrtho(float width, float height) {
    return glm::orthoRH_NO(0.0f, width, 0.0f, height, -1.0f, 1.0f);
}

}  // namespace eng
