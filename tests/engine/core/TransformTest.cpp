/*
 * Checks rotation math and the transform hierarchy against results worked out by hand. Rotations
 * are judged by where they send an axis or by the angles read back, not by quaternion components,
 * since q and -q stand for the same rotation. The hierarchy tests run inside a live engine and
 * follow one point or direction through parent scale, rotation and position.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// Compares axis by axis with a tolerance for float rounding. The label matters because a failure
// is reported at a line in this helper, not at the caller's.
void ExpectVec(const eng::Vector3& got, const eng::Vector3& want, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.z, want.z, eps) << what;
}

TEST(MathTest, EulerConventions) {
    // Left-handed, y up, +z forward; z, then x, then y.
    struct Case {
        eng::Vector3 euler;
        // Two axes are needed to pin a rotation down. The roll by 90 leaves forward at (0, 0, 1),
        // so only the up vector reveals it.
        eng::Vector3 forwardTo;
        eng::Vector3 upTo;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll left
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch applied before yaw
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // roll, then yaw
    };
    for (const auto& c : cases) {
        eng::Quaternion q = eng::Math::Euler(c.euler);
        ExpectVec(q * eng::Vector3{0, 0, 1}, c.forwardTo, "forward");
        ExpectVec(q * eng::Vector3{0, 1, 0}, c.upTo, "up");
    }
}

// Angles come back from 0 up to 360, so -10 reads as 350. An x of 100 is past the vertical and
// reads as 180 - 100 = 80, with y and z each turned by 180 to make up for it.
TEST(MathTest, EulerReadBack) {
    struct Case {
        eng::Vector3 in, out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{100, 0, 0}, {80, 180, 180}},  // past x = 90 the same rotation reads back flipped
        {{190, 10, 0}, {350, 190, 180}},
        {{0, 360, 0}, {0, 0, 0}},
        {{45, 405, 0}, {45, 45, 0}},
    };
    // The tolerance is wider than the default because angles in the hundreds of degrees carry more
    // rounding error than unit vectors.
    for (const auto& c : cases) ExpectVec(eng::Math::EulerAngles(eng::Math::Euler(c.in)), c.out, "euler", 1e-2f);
}

TEST(MathTest, LookRotationAndSlerp) {
    eng::Quaternion q = eng::Math::LookRotation({1, 0, 0});
    ExpectVec(eng::Math::EulerAngles(q), {0, 90, 0}, "look +x");
    ExpectVec(eng::Math::LookRotation({0, 0, 0}) * eng::Vector3{0, 0, 1}, {0, 0, 1}, "zero forward keeps identity");
    ExpectVec(eng::Math::LookRotation({0, 1, 0}) * eng::Vector3{0, 0, 1}, {0, 1, 0}, "straight up");
    // The first component is w, so this is the identity, and halfway from it to a yaw of 90 is a
    // yaw of 45.
    eng::Quaternion half = eng::Math::Slerp(eng::Quaternion{1, 0, 0, 0}, eng::Math::Euler(0, 90, 0), 0.5f);
    ExpectVec(eng::Math::EulerAngles(half), {0, 45, 0}, "slerp");
    // The factor is clamped to 1; without that, 2 would give 20.
    EXPECT_NEAR(eng::Math::Lerp(0.0f, 10.0f, 2.0f), 10.0f, 1e-6f);
}

class TransformTest : public ::testing::Test {
protected:
    eng::Engine engine;
};

TEST_F(TransformTest, WorldAndLocalThroughParents) {
    auto* p = new eng::GameObject("p");
    auto* c = new eng::GameObject("c");
    p->transform()->setPosition({10, 0, 0});
    p->transform()->setEulerAngles({0, 90, 0});
    p->transform()->setLocalScale({2, 2, 2});
    c->transform()->SetParent(p->transform(), false);
    c->transform()->setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), the yaw turns it to (2, 0, 0), and the parent's
    // position makes it (12, 0, 0).
    ExpectVec(c->transform()->position(), {12, 0, 0}, "child world position");
    ExpectVec(c->transform()->forward(), {1, 0, 0}, "child forward");
    ExpectVec(p->transform()->TransformPoint({0, 1, 1}), {12, 2, 0}, "TransformPoint");
    ExpectVec(p->transform()->TransformDirection({0, 0, 1}), {1, 0, 0}, "TransformDirection ignores scale");
    ExpectVec(p->transform()->InverseTransformPoint({12, 2, 0}), {0, 1, 1}, "InverseTransformPoint");

    // Re-parenting that keeps the world pose, and that keeps the local values.
    c->transform()->SetParent(nullptr, true);
    ExpectVec(c->transform()->position(), {12, 0, 0}, "kept world");
    ExpectVec(c->transform()->lossyScale(), {2, 2, 2}, "kept scale");
    c->transform()->SetParent(p->transform(), false);
    // The former world numbers are now read as local ones, so the child has moved: its world
    // position would be (10, 0, -24).
    ExpectVec(c->transform()->localPosition(), {12, 0, 0}, "kept local");
}

TEST_F(TransformTest, RotateAroundLookAtAndChildren) {
    auto* g = new eng::GameObject("g");
    g->transform()->setPosition({1, 0, 0});
    g->transform()->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectVec(g->transform()->position(), {0, 0, -1}, "RotateAround");
    g->transform()->LookAt(eng::Vector3{0, 0, 5});
    ExpectVec(g->transform()->forward(), {0, 0, 1}, "LookAt");
    g->transform()->Rotate({0, 90, 0});
    ExpectVec(g->transform()->forward(), {1, 0, 0}, "Rotate");

    auto* a = new eng::GameObject("a");
    auto* b = new eng::GameObject("b");
    a->transform()->SetParent(g->transform());
    b->transform()->SetParent(g->transform());
    EXPECT_EQ(g->transform()->GetChild(1), b->transform());
    // b moves from index 1 to 0 and pushes a back by one.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(g->transform()->GetChild(0), b->transform());
    EXPECT_EQ(g->transform()->GetChild(5), nullptr);
    a->transform()->SetParent(a->transform());  // refused: cannot parent to itself
    EXPECT_EQ(a->transform()->parent(), g->transform());
}

}  // namespace
