#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

namespace {

TEST(PhysicsWorldTest, Smoke) {
    eng::PhysicsWorld w;
    eng::ColliderDesc floor;
    floor.shape.size = {10, 1, 10};
    floor.position = {0, -0.5f, 0};
    w.createCollider(floor);
    auto b = w.createBody({.position = {0, 3, 0}});
    eng::ColliderDesc box;
    box.body = b;
    w.createCollider(box);
    for (int i = 0; i < 200; ++i) w.step();
    EXPECT_NEAR(w.bodyPosition(b).y, 0.5f, 0.02f);
}

}  // namespace
