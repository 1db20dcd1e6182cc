// Which sides of rimmed boxes close, on pieces laid out as the levels lay them:
// a slab 1.5 deep with a top 0.1 thick over it, 0.01 longer at each end and 0.02
// wider a side, pieces running along -x.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/RimJoints.h"

namespace {

using namespace eng;

constexpr float kWidth = 3.0f;

// Size is applied in the box's own axes before the yaw and the move. With a yaw of 90 the local z
// axis points along world +x, so a neighbour at higher x closes kRimMaxZ.
RimBox cube(glm::vec3 centre, glm::vec3 size, float yaw = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    m = glm::rotate(m, glm::radians(yaw), glm::vec3(0, 1, 0));
    m = glm::scale(m, size);
    return {m, Bounds{glm::vec3(0.0f), glm::vec3(0.5f)}};
}
// x0 is the end at higher x: slab(0, 4, 0) covers x from -4 to 0 and y from -1.5 to 0.
RimBox slab(float x0, float length, float top) {
    return cube({x0 - length / 2, top - 0.75f, 0}, {length, 1.5f, kWidth});
}
// The top reaches 0.01 above the slab. With its longer ends topOf(0, 4, 0) covers x from -4.01 to
// 0.01, so the tops of two pieces end to end overlap by 0.02 at the joint rather than just
// touching.
RimBox topOf(float x0, float length, float top) {
    return cube({x0 - length / 2, top - 0.04f, 0}, {length + 0.02f, 0.1f, kWidth + 0.04f});
}

struct Case {
    std::string what;
    std::vector<RimBox> boxes;
    // Kept in the order of boxes, as a mask of kRim flags; 0 means that every rim stays.
    std::vector<uint8_t> closed;  // per box
};

TEST(RimJointsTest, OnlyJointsBetweenPiecesSideBySideClose) {
    const std::vector<Case> cases = {
        {"one piece alone keeps every rim, its top's overhang over its own slab included",
         {slab(0, 4, 0), topOf(0, 4, 0)},
         {0, 0}},
        {"two pieces end to end at one height: the joint closes on slabs and tops",
         {slab(0, 4, 0), topOf(0, 4, 0), slab(-4, 6, 0), topOf(-4, 6, 0)},
         {kRimMinX, kRimMinX, kRimMaxX, kRimMaxX}},
        {"a gap of half a unit: every rim stays",
         {slab(0, 4, 0), topOf(0, 4, 0), slab(-4.5f, 6, 0), topOf(-4.5f, 6, 0)},
         {0, 0, 0, 0}},
        {"a drop of one unit: the upper edge keeps its rim, and so does the lower top at the wall's foot "
         "(it is wider than the slab it meets)",
         {slab(0, 4, 0), topOf(0, 4, 0), slab(-4, 6, -1), topOf(-4, 6, -1)},
         {0, 0, 0, 0}},
        {"a narrower piece next: it does not cover the wider one's side, but is covered",
         {topOf(0, 4, 0), cube({-5, -0.04f, 0}, {2.02f, 0.1f, 1.0f})},
         {0, kRimMaxX}},
        {"a piece turned a quarter round, its local z along the lane: its sides close in its own axes",
         {topOf(0, 4, 0), cube({-4 - 1.0f, -0.04f, 0}, {kWidth + 0.04f, 0.1f, 2.02f}, 90.0f)},
         {kRimMinX, kRimMaxZ}},
        {"a box resting on another closes nothing: tops and bottoms stay open",
         {cube({0, 0.5f, 0}, {1, 1, 1}), cube({0, 1.5f, 0}, {1, 1, 1})},
         {0, 0}},
        {"lane sides: a wider box beside it covers its z side",
         {cube({0, 0, 0}, {2, 1, 2}), cube({0, 0, 2}, {4, 2, 2})},
         {kRimMaxZ, 0}},
    };
    for (const auto& c : cases) {
        // CloseRimJoints writes closedSides into the boxes it is given, so it works on a copy of
        // the const case.
        auto boxes = c.boxes;
        CloseRimJoints(boxes);
        // A count that does not match must end the test here, since the loop indexes closed by
        // box.
        ASSERT_EQ(boxes.size(), c.closed.size()) << c.what;
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].closedSides, c.closed[i]) << c.what << ", box " << i;
    }
}

}  // namespace
