#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"

namespace {

using eng::BodyId;
using eng::ColliderId;
using eng::ContactPhase;
using eng::PairEvent;
using eng::PhysicsWorld;
using eng::ShapeKind;

// A world with a floor whose top is y = 0 and small helpers to fill it.
struct World {
    PhysicsWorld w;
    ColliderId floor;

    World() { floor = box({0, -0.5f, 0}, {40, 1, 40}); }

    ColliderId box(glm::vec3 pos, glm::vec3 size, int layer = 0, bool trigger = false) {
        eng::ColliderDesc d;
        d.shape.size = size;
        d.position = pos;
        d.layer = layer;
        d.isTrigger = trigger;
        return w.createCollider(d);
    }
    BodyId body(glm::vec3 pos, eng::ShapeDesc shape, eng::BodyDesc desc = {}, bool trigger = false) {
        desc.position = pos;
        BodyId b = w.createBody(desc);
        eng::ColliderDesc c;
        c.shape = shape;
        c.body = b;
        c.isTrigger = trigger;
        c.layer = desc.layer;
        w.createCollider(c);
        return b;
    }
    static eng::ShapeDesc boxShape(glm::vec3 size = glm::vec3(1)) {
        eng::ShapeDesc s;
        s.size = size;
        return s;
    }
    static eng::ShapeDesc sphereShape(float r) {
        eng::ShapeDesc s;
        s.kind = ShapeKind::Sphere;
        s.radius = r;
        return s;
    }
    void run(float seconds) {
        int steps = static_cast<int>(std::lround(seconds / w.fixedStep()));
        for (int i = 0; i < steps; ++i) w.step();
    }
};

// Phase counts per pair over a run, with the events kept for inspection.
struct EventLog {
    std::map<std::pair<uint32_t, uint32_t>, std::map<ContactPhase, int>> counts;
    std::vector<PairEvent> all;
    void take(const std::vector<PairEvent>& events) {
        for (const auto& e : events) {
            ++counts[{e.a.index, e.b.index}][e.phase];
            all.push_back(e);
        }
    }
    int count(ColliderId x, ColliderId y, ContactPhase p) const {
        auto key = x < y ? std::make_pair(x.index, y.index) : std::make_pair(y.index, x.index);
        auto it = counts.find(key);
        if (it == counts.end()) return 0;
        auto jt = it->second.find(p);
        return jt == it->second.end() ? 0 : jt->second;
    }
};

TEST(PhysicsWorldTest, FallingShapesComeToRestOnTheFloor) {
    auto mesh = std::make_shared<eng::CollisionMesh>(
        std::vector<glm::vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    struct Case {
        const char* name;
        eng::ShapeDesc shape;
        bool meshFloor;
        float restY;  // the object's y at rest
    };
    eng::ShapeDesc offsetBox = World::boxShape();
    offsetBox.center = {0, 0.5f, 0};
    eng::ShapeDesc scaledBox = World::boxShape();
    scaledBox.scale = {2, 2, 2};
    eng::ShapeDesc capsule;
    capsule.kind = ShapeKind::Capsule;
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    const Case cases[] = {
        {"unit box", World::boxShape(), false, 0.5f},
        {"flat box", World::boxShape({1, 0.4f, 1}), false, 0.2f},
        {"thin plate", World::boxShape({1, 0.02f, 1}), false, 0.01f},
        {"sphere", World::sphereShape(0.3f), false, 0.3f},
        {"box with centre offset", offsetBox, false, 0.0f},
        {"scaled box", scaledBox, false, 1.0f},
        {"upright capsule", capsule, false, 1.0f},
        {"sphere on a mesh", World::sphereShape(0.25f), true, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World s;
        if (c.meshFloor) {
            s.w.destroyCollider(s.floor);
            eng::ColliderDesc m;
            m.shape.kind = ShapeKind::Mesh;
            m.shape.mesh = mesh;
            s.w.createCollider(m);
        }
        BodyId b = s.body({0.3f, 3, -0.2f}, c.shape, {.constraints = eng::RigidbodyConstraints::FreezeRotation});
        s.run(4.0f);
        EXPECT_NEAR(s.w.bodyPosition(b).y, c.restY, 0.02f);
        EXPECT_LT(glm::length(s.w.velocity(b)), 0.05f);
        EXPECT_NEAR(s.w.bodyPosition(b).x, 0.3f, 0.01f);
    }
}

TEST(PhysicsWorldTest, RaysPickLayersByMaskAndSkipTriggers) {
    World s;
    // Plates (top faces at y + 0.05) on layers 0, 16 and 8, a trigger above them all.
    ColliderId trig = s.box({0, 4, 0}, {4, 0.1f, 4}, 16, true);
    ColliderId l0 = s.box({0, 3, 0}, {4, 0.1f, 4}, 0);
    ColliderId l16 = s.box({0, 2, 0}, {4, 0.1f, 4}, 16);
    ColliderId l8 = s.box({0, 1, 0}, {4, 0.1f, 4}, 8);
    (void)trig;
    struct Case {
        const char* name;
        float fromY;
        float maxDistance;
        uint32_t mask;
        ColliderId expect;  // none: no hit
        float distance;
    };
    const uint32_t allBut8 = static_cast<uint32_t>(-257);
    const Case cases[] = {
        {"every layer: nearest solid, trigger skipped", 10, 100, PhysicsWorld::kAllLayers, l0, 10 - 3.05f},
        {"ground mask 0x10000", 10, 100, 0x10000u, l16, 10 - 2.05f},
        {"hud mask 0x80000 finds nothing", 10, 100, 0x80000u, {}, 0},
        {"all but layer 8 passes the layer 8 plate", 1.5f, 100, allBut8, s.floor, 1.5f},
        {"layer 8 alone", 1.5f, 100, 1u << 8, l8, 1.5f - 1.05f},
        {"too short", 10, 6.9f, PhysicsWorld::kAllLayers, {}, 0},
        {"no limit", 10, std::numeric_limits<float>::infinity(), 0x10000u, l16, 10 - 2.05f},
        {"empty mask", 10, 100, 0u, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = s.w.raycast({0.5f, c.fromY, 0.5f}, {0, -2, 0}, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.expect.valid());
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c.expect);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.y, c.fromY - c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        EXPECT_FALSE(hit->body.valid());
    }

    auto all = s.w.raycastAll({0.5f, 10, 0.5f}, {0, -1, 0});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, l0);
    EXPECT_EQ(all[1].collider, l16);
    EXPECT_EQ(all[2].collider, l8);
    EXPECT_EQ(all[3].collider, s.floor);
    EXPECT_TRUE(s.w.raycastAll({0.5f, 10, 0.5f}, {0, 0, 0}).empty());

    // A body's collider reports its body.
    BodyId b = s.w.createBody({.position = {10, 1, 10}, .kinematic = true});
    eng::ColliderDesc cd;
    cd.body = b;
    ColliderId bc = s.w.createCollider(cd);
    auto hit = s.w.raycast({10, 1, 5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, bc);
    EXPECT_EQ(hit->body, b);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST(PhysicsWorldTest, TriggersReportOnceEachWayAndNeverBetweenStatics) {
    enum class Mover { Dynamic, Kinematic, Character, Static };
    struct Case {
        const char* name;
        Mover mover;
        int enters;  // and as many exits
    };
    const Case cases[] = {
        {"dynamic sphere", Mover::Dynamic, 1},
        {"kinematic sphere", Mover::Kinematic, 1},
        {"character", Mover::Character, 1},
        {"static sphere moved through", Mover::Static, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World s;
        ColliderId trig = s.box({0, 1, 0}, {1, 2, 1}, 0, true);
        // A static solid standing in the trigger from the start reports nothing.
        ColliderId post = s.box({0, 1.7f, 0.3f}, {0.2f, 0.2f, 0.2f});
        EventLog log;
        ColliderId mover;
        BodyId body;
        glm::vec3 start{-3, 1, 0};
        switch (c.mover) {
            case Mover::Dynamic:
            case Mover::Kinematic: {
                body = s.w.createBody(
                    {.position = start, .useGravity = false, .kinematic = c.mover == Mover::Kinematic});
                eng::ColliderDesc d;
                d.shape = World::sphereShape(0.25f);
                d.body = body;
                mover = s.w.createCollider(d);
                if (c.mover == Mover::Dynamic) s.w.setVelocity(body, {5, 0, 0});
                break;
            }
            case Mover::Character:
                mover = s.w.createCharacter({.position = start, .radius = 0.25f, .height = 0.5f});
                break;
            case Mover::Static: {
                eng::ColliderDesc d;
                d.shape = World::sphereShape(0.25f);
                d.position = start;
                mover = s.w.createCollider(d);
                break;
            }
        }
        for (int i = 0; i < 60; ++i) {
            glm::vec3 p = start + glm::vec3(0.1f * static_cast<float>(i + 1), 0, 0);
            if (c.mover == Mover::Kinematic) s.w.setBodyPose(body, p, {1, 0, 0, 0});
            if (c.mover == Mover::Character) s.w.moveCharacter(mover, {0.1f, 0, 0});
            if (c.mover == Mover::Static) s.w.setColliderPose(mover, p, {1, 0, 0, 0});
            s.w.step();
            log.take(s.w.events());
        }
        EXPECT_EQ(log.count(trig, mover, ContactPhase::Enter), c.enters);
        EXPECT_EQ(log.count(trig, mover, ContactPhase::Exit), c.enters);
        if (c.enters) {
            EXPECT_GT(log.count(trig, mover, ContactPhase::Stay), 0);
        }
        EXPECT_EQ(log.count(trig, post, ContactPhase::Enter), 0);
        EXPECT_EQ(log.count(trig, s.floor, ContactPhase::Enter), 0);
        for (const auto& e : log.all) {
            if ((e.a == trig || e.b == trig)) {
                EXPECT_TRUE(e.trigger);
                EXPECT_TRUE(e.points.empty());
            }
        }
    }
}

TEST(PhysicsWorldTest, CollisionEnterCarriesUpwardNormalForTheFallingBox) {
    World s;
    BodyId b = s.w.createBody({.position = {0, 2, 0}});
    eng::ColliderDesc cd;
    cd.body = b;
    ColliderId box = s.w.createCollider(cd);
    EventLog log;
    for (int i = 0; i < 100; ++i) {
        s.w.step();
        log.take(s.w.events());
    }
    ASSERT_EQ(log.count(box, s.floor, ContactPhase::Enter), 1);
    EXPECT_EQ(log.count(box, s.floor, ContactPhase::Exit), 0);
    const PairEvent* enter = nullptr;
    for (const auto& e : log.all)
        if (e.phase == ContactPhase::Enter) enter = &e;
    ASSERT_TRUE(enter);
    EXPECT_FALSE(enter->trigger);
    ASSERT_FALSE(enter->points.empty());
    // Normals point from b toward a: seen from the box it is up, from the floor down.
    bool boxIsA = enter->a == box;
    EXPECT_EQ(boxIsA ? enter->bodyA : enter->bodyB, b);
    for (const auto& p : enter->points) {
        glm::vec3 fromFloorToBox = boxIsA ? p.normal : -p.normal;
        EXPECT_NEAR(fromFloorToBox.y, 1.0f, 1e-3f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);  // within one step's fall of the surface
    }
    // The floor, seen from the falling box, comes up at the speed of the fall.
    glm::vec3 otherMinusBox = boxIsA ? enter->relativeVelocity : -enter->relativeVelocity;
    EXPECT_GT(otherMinusBox.y, 4.0f);

    // Lifted off, the pair ends once.
    s.w.setBodyPose(b, {0, 5, 0}, {1, 0, 0, 0});
    s.w.step();
    log.take(s.w.events());
    EXPECT_EQ(log.count(box, s.floor, ContactPhase::Exit), 1);
}

TEST(PhysicsWorldTest, KinematicPlatformMovedByItsPoseCarriesAndPushes) {
    World s;
    BodyId platform = s.w.createBody({.position = {0, 1, 0}, .kinematic = true});
    eng::ColliderDesc pd;
    pd.shape.size = {4, 0.5f, 4};
    pd.body = platform;
    s.w.createCollider(pd);
    BodyId rider = s.body({0, 1.8f, 0}, World::boxShape(glm::vec3(0.5f)));
    BodyId pushed = s.body({6, 0.25f, 0}, World::boxShape(glm::vec3(0.5f)));
    s.run(1.0f);
    ASSERT_NEAR(s.w.bodyPosition(rider).y, 1.5f, 0.02f);
    // Speeding up to 1.5 m/s toward +x, gently enough for friction to hold: the
    // rider goes along, the box in the way is shoved.
    glm::vec3 p{0, 1, 0};
    for (int i = 0; i < 100; ++i) {
        p.x += std::min(1.5f, 3.0f * s.w.fixedStep() * static_cast<float>(i + 1)) * s.w.fixedStep();
        s.w.setBodyPose(platform, p, {1, 0, 0, 0});
        s.w.step();
    }
    EXPECT_NEAR(s.w.bodyPosition(rider).x, p.x, 0.05f);
    EXPECT_NEAR(s.w.bodyPosition(rider).y, 1.5f, 0.03f);
    EXPECT_GT(s.w.velocity(platform).x, 1.4f);
    EXPECT_GT(s.w.bodyPosition(pushed).x, p.x + 2.0f + 0.25f - 0.05f);
    // A teleport moves the platform without flinging the rider.
    s.w.setBodyPose(platform, {20, 1, 0}, {1, 0, 0, 0}, true);
    s.w.step();
    EXPECT_LT(std::fabs(s.w.velocity(rider).x), 2.0f);
}

TEST(PhysicsWorldTest, CharacterClimbsLowStepsAndStopsAtWalls) {
    struct Case {
        const char* name;
        float stepHeight;
        bool climbs;
    };
    const Case cases[] = {
        {"step below the step offset", 0.2f, true},
        {"step above the step offset", 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World s;
        // Step from x = 2 to 6; a wall from x = 6.
        s.box({4, c.stepHeight * 0.5f, 0}, {4, c.stepHeight, 4});
        ColliderId wall = s.box({6.5f, 2, 0}, {1, 4, 4});
        eng::CharacterDesc d{.position = {0, 0, 0}, .center = {0, 1, 0}, .radius = 0.4f, .height = 2.0f,
                             .stepOffset = 0.3f, .skinWidth = 0.01f};
        ColliderId ch = s.w.createCharacter(d);
        eng::CharacterMove last;
        bool touchedWall = false;
        float vy = 0;
        for (int i = 0; i < 200; ++i) {
            vy = hasFlag(last.flags, eng::CollisionFlags::Below) ? -0.5f : vy - 9.81f * 0.02f;
            last = s.w.moveCharacter(ch, glm::vec3(3.0f, vy, 0) * 0.02f);
            for (const auto& h : last.hits) touchedWall |= h.collider == wall;
            s.w.step();
        }
        glm::vec3 p = s.w.characterPosition(ch);
        EXPECT_TRUE(hasFlag(last.flags, eng::CollisionFlags::Below));
        EXPECT_TRUE(hasFlag(last.flags, eng::CollisionFlags::Sides));
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.stepHeight, 0.02f);
            EXPECT_NEAR(p.x, 6.0f - 0.4f, 0.03f);
            EXPECT_TRUE(touchedWall);
        } else {
            EXPECT_NEAR(p.y, 0.0f, 0.02f);
            EXPECT_NEAR(p.x, 2.0f - 0.4f, 0.03f);
            EXPECT_FALSE(touchedWall);
        }
    }
}

TEST(PhysicsWorldTest, JointsHoldAHangingTwoBodyChain) {
    struct Case {
        const char* name;
        eng::JointKind kind;
        bool keepsAngle;
    };
    const Case cases[] = {
        {"fixed", eng::JointKind::Fixed, true},
        {"character", eng::JointKind::Character, false},
        {"point", eng::JointKind::Point, false},
        {"hinge", eng::JointKind::Hinge, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World s;
        BodyId anchor = s.body({0, 6, 0}, World::boxShape(glm::vec3(0.3f)), {.kinematic = true});
        eng::ShapeDesc link = World::boxShape({0.2f, 1.0f, 0.2f});
        BodyId a = s.body({0, 5.35f, 0}, link);
        BodyId b = s.body({0, 4.3f, 0}, link);
        eng::JointDesc j{.kind = c.kind, .a = a, .b = anchor, .anchor = {0, 0.5f, 0}, .axis = {0, 0, 1}};
        auto j1 = s.w.createJoint(j);
        j.a = b;
        j.b = a;
        auto j2 = s.w.createJoint(j);
        s.w.addForce(b, {4, 0, 1.5f}, eng::ForceMode::Impulse);
        float worstGap = 0;
        for (int i = 0; i < 150; ++i) {
            s.w.step();
            auto top = [&](BodyId x) {
                return s.w.bodyPosition(x) + s.w.bodyRotation(x) * glm::vec3(0, 0.5f, 0);
            };
            auto bottom = [&](BodyId x) {
                return s.w.bodyPosition(x) + s.w.bodyRotation(x) * glm::vec3(0, -0.5f, 0);
            };
            // Each joint's anchor, seen from both of its bodies.
            glm::vec3 anchorBottom = s.w.bodyPosition(anchor) + glm::vec3(0, -0.15f, 0);
            worstGap = std::max(worstGap, glm::distance(top(a), anchorBottom));
            glm::vec3 belowA = bottom(a) + s.w.bodyRotation(a) * glm::vec3(0, -0.05f, 0);
            worstGap = std::max(worstGap, glm::distance(top(b), belowA));
        }
        EXPECT_LT(worstGap, 0.05f);
        EXPECT_TRUE(s.w.alive(j1));
        EXPECT_TRUE(s.w.alive(j2));
        if (c.keepsAngle) {
            float turn = glm::degrees(glm::angle(glm::inverse(s.w.bodyRotation(a)) * s.w.bodyRotation(b)));
            EXPECT_LT(turn, 2.0f);
            EXPECT_LT(glm::length(s.w.bodyPosition(b) - glm::vec3(0, 4.3f, 0)), 0.05f);
        } else {
            EXPECT_GT(glm::length(s.w.bodyPosition(b) - glm::vec3(0, 4.3f, 0)), 0.05f);
        }
        // A joint dies with its body.
        s.w.destroyBody(a);
        EXPECT_FALSE(s.w.alive(j1));
        EXPECT_FALSE(s.w.alive(j2));
        s.run(0.2f);
    }
}

}  // namespace
