#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/RenderMath.h"

namespace {

// A camera at the origin looking along +z (the engine's forward) sees what lies
// ahead of it, not what is behind or far to the side.
TEST(FrustumTest, LeftHandedCameraSeesAlongPlusZ) {
    glm::mat4 vp = eng::RenderMath::perspective(60, 16.0f / 9.0f, 0.3f, 100.0f) * eng::RenderMath::viewMatrix(glm::mat4(1.0f));
    eng::Frustum f(vp);
    struct Case {
        glm::vec3 centre;
        float half;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.5f, true},    {{0, 0, -10}, 0.5f, false}, {{50, 0, 10}, 0.5f, false},
        {{0, 0, 150}, 0.5f, false},  {{0, 0, 100.2f}, 0.5f, true}, {{0, 0, 0}, 0.5f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.intersects({c.centre, glm::vec3(c.half)}), c.visible) << c.centre.x << "," << c.centre.z;

    // x stays to the right: a point at +x projects to the right half of the screen.
    glm::vec4 clip = vp * glm::vec4(1, 0, 10, 1);
    EXPECT_GT(clip.x / clip.w, 0.0f);
    glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    eng::Frustum side(eng::RenderMath::perspective(60, 1, 0.3f, 100) * eng::RenderMath::viewMatrix(turned));
    // Yaw +90 in a left-handed frame turns +z forward to +x.
    EXPECT_TRUE(side.contains({10, 0, 0}));
    EXPECT_FALSE(side.contains({0, 0, 10}));
}

}  // namespace
