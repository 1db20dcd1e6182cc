/*
 * Checks the physics world's observable behaviour with GoogleTest: resting contacts, ray queries,
 * contact and trigger events, characters, joints, layer filtering, bounds and rejected
 * descriptors. The tests build fresh worlds, most through a small fixture with a ready floor, so
 * no state passes from one test to another. Many are tables of cases, where the case name goes
 * into the failure trace. The usual path is to create bodies and colliders, set poses or
 * velocities, step, and then read positions or the events of that step. Events must be collected
 * after each step whose phases matter, because a later read gives the later step's events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <functional>
#include <map>
#include <optional>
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

    // Centred half its thickness below zero, so the top is at -0.5 + 1 / 2 = 0. The sides reach x
    // and z = 20 in both directions, which the ray test at the rim depends on.
    World() { floor = box({0, -0.5f, 0}, {40, 1, 40}); }

    // The descriptor's body stays unset, so the collider is static scenery placed by its own world
    // position. Ray hits on it therefore carry no valid body.
    ColliderId box(glm::vec3 pos, glm::vec3 size, int layer = 0, bool trigger = false) {
        eng::ColliderDesc d;
        d.shape.size = size;
        d.position = pos;
        d.layer = layer;
        d.isTrigger = trigger;
        return w.createCollider(d);
    }
    // The descriptor is taken by value, so overwriting its position leaves the caller's copy
    // alone. The layer is copied to the collider to keep both in agreement. Only the body id comes
    // back; a test that needs the collider id has to build the pair by hand.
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
        // Rounding rather than truncating keeps a step from being lost to float error: 0.2 / 0.02
        // may come out just under 10, and a plain cast would then run 9 steps.
        int steps = static_cast<int>(std::lround(seconds / w.fixedStep()));
        for (int i = 0; i < steps; ++i) w.step();
    }
};

// Phase counts per pair over a run, with the events kept for inspection.
struct EventLog {
    // Keyed by slot index without the generation, so a new collider in a reused slot would add to
    // the counts of the old one. Clear the log before counting such a pair.
    std::map<std::pair<uint32_t, uint32_t>, std::map<ContactPhase, int>> counts;
    std::vector<PairEvent> all;
    // Call it once per step: taking the same step's events twice would double the counts, and a
    // skipped step would lose its Enter or Exit.
    void take(const std::vector<PairEvent>& events) {
        for (const auto& e : events) {
            ++counts[{e.a.index, e.b.index}][e.phase];
            all.push_back(e);
        }
    }
    // The two ids may be given in either order; the smaller goes first to match the key. This
    // relies on events naming the smaller id as a. A pair or phase that was never logged counts as
    // 0, and looking it up with find adds no empty entries.
    int count(ColliderId x, ColliderId y, ContactPhase p) const {
        auto key = x < y ? std::make_pair(x.index, y.index) : std::make_pair(y.index, x.index);
        auto it = counts.find(key);
        if (it == counts.end()) return 0;
        auto jt = it->second.find(p);
        return jt == it->second.end() ? 0 : jt->second;
    }
};

TEST(PhysicsWorldTest, FallingShapesComeToRestOnTheFloor) {
    // Two triangles wound so that their normals point up. For indices 0, 2, 1 the edges are (10,
    // 0, 10) and (10, 0, 0), whose cross product is (0, 100, 0).
    auto mesh = std::make_shared<eng::CollisionMesh>(
        std::vector<glm::vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    struct Case {
        const char* name;
        eng::ShapeDesc shape;
        bool meshFloor;
        float restY;  // the object's y at rest
    };
    // The shape is lifted by 0.5 within the object, so its underside is level with the object's
    // origin and the object itself rests at y = 0.
    eng::ShapeDesc offsetBox = World::boxShape();
    offsetBox.center = {0, 0.5f, 0};
    // A scale of 2 doubles the half height from 0.5 to 1, which is the height where this box
    // rests.
    eng::ShapeDesc scaledBox = World::boxShape();
    scaledBox.scale = {2, 2, 2};
    eng::ShapeDesc capsule;
    capsule.kind = ShapeKind::Capsule;
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    // The rest height is half the shape's scaled height, less the centre offset. The capsule's
    // height of 2 includes its round caps, so it rests at 1 and not at 1.5.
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
        // The box floor has to go first, since its top is also at y = 0 and it would hold the
        // sphere even if the mesh did not.
        if (c.meshFloor) {
            s.w.destroyCollider(s.floor);
            eng::ColliderDesc m;
            m.shape.kind = ShapeKind::Mesh;
            m.shape.mesh = mesh;
            s.w.createCollider(m);
        }
        // Frozen rotation keeps the capsule from toppling and the plate from tilting, so one
        // height describes the rest pose. The start is off centre in x and z so that sideways
        // drift would show in the x check.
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
    // In two's complement -257 is ~256, so every bit is set except bit 8, the one for layer 8.
    const uint32_t allBut8 = static_cast<uint32_t>(-257);
    // Plates are 0.1 thick, so the one centred at y = 3 has its top at 3.05 and a ray from 10
    // travels 6.95; a limit of 6.9 ends just short of it. Mask 0x10000 is bit 16, and 0x80000 is
    // bit 19, where nothing lives. Rays from 1.5 start between the plates at 2 and 1.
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
        // The direction has length 2 on purpose. Distances and the limit are expected in world
        // units, so the query has to normalise it: otherwise 6.95 would be reported as 3.475, and
        // the ray that is too short would reach the plate.
        auto hit = s.w.raycast({0.5f, c.fromY, 0.5f}, {0, -2, 0}, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.expect.valid());
        // A miss was already matched against the case's invalid id above, so there is nothing
        // further to compare.
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c.expect);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.y, c.fromY - c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        EXPECT_FALSE(hit->body.valid());
    }

    // The list is expected nearest first. The trigger at y = 4 is left out here too, which makes
    // four hits and not five.
    auto all = s.w.raycastAll({0.5f, 10, 0.5f}, {0, -1, 0});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, l0);
    EXPECT_EQ(all[1].collider, l16);
    EXPECT_EQ(all[2].collider, l8);
    EXPECT_EQ(all[3].collider, s.floor);
    // A zero direction cannot be normalised; the query is expected to answer with no hits rather
    // than with NaN values.
    EXPECT_TRUE(s.w.raycastAll({0.5f, 10, 0.5f}, {0, 0, 0}).empty());

    // A body's collider reports its body.
    BodyId b = s.w.createBody({.position = {10, 1, 10}, .kinematic = true});
    eng::ColliderDesc cd;
    cd.body = b;
    ColliderId bc = s.w.createCollider(cd);
    // The default box is 1 wide and centred at z = 10, so its near face is at 9.5 and the distance
    // from z = 5 is 4.5. No step has run yet, so queries must see a collider as soon as it is
    // created.
    auto hit = s.w.raycast({10, 1, 5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, bc);
    EXPECT_EQ(hit->body, b);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

// Boxes have a collision margin that rounds their edges for contacts; a ray still
// meets the box's own faces, so a ray straight down at the rim of a floor finds the
// top with an upward normal (not a slope) and one just past the rim finds nothing.
TEST(PhysicsWorldTest, RaysMeetTheFacesOfABoxRightUpToItsRim) {
    World s;  // the floor's top is y = 0 and its rim at x = 20
    struct Case {
        const char* name;
        glm::vec3 from, direction;
        bool hits;
        glm::vec3 point, normal;
    };
    // The samples close in on the rim from 0.2 to 0.001, because rounding of an edge would show
    // only within the margin's width. The ray from the side starts at x = 25 and needs 5 of its 10
    // units to reach the face.
    const Case cases[] = {
        {"down, 0.2 inside the rim", {19.8f, 1, 0}, {0, -1, 0}, true, {19.8f, 0, 0}, {0, 1, 0}},
        {"down, 0.03 inside the rim", {19.97f, 1, 0}, {0, -1, 0}, true, {19.97f, 0, 0}, {0, 1, 0}},
        {"down, 0.01 inside the rim", {19.99f, 1, 0}, {0, -1, 0}, true, {19.99f, 0, 0}, {0, 1, 0}},
        {"down, 0.001 inside the rim", {19.999f, 1, 0}, {0, -1, 0}, true, {19.999f, 0, 0}, {0, 1, 0}},
        {"down at a corner", {19.99f, 1, 19.99f}, {0, -1, 0}, true, {19.99f, 0, 19.99f}, {0, 1, 0}},
        {"down, 0.01 past the rim", {20.01f, 1, 0}, {0, -1, 0}, false, {}, {}},
        {"across, 0.01 below the top", {25, -0.01f, 0}, {-1, 0, 0}, true, {20, -0.01f, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case goes through both queries, so the single hit and the first entry of the full
        // list must agree on collider, point and normal.
        for (bool all : {false, true}) {
            std::optional<eng::RayHit> hit = s.w.raycast(c.from, c.direction, 10);
            if (all) {
                auto hits = s.w.raycastAll(c.from, c.direction, 10);
                hit = hits.empty() ? std::nullopt : std::optional<eng::RayHit>(hits.front());
            }
            ASSERT_EQ(hit.has_value(), c.hits);
            if (!hit) continue;
            EXPECT_EQ(hit->collider, s.floor);
            EXPECT_NEAR(glm::length(hit->point - c.point), 0, 1e-4f);
            EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-4f);
            // The directions in the table are unit length, so the distance must equal the gap
            // between the start and the reported point.
            EXPECT_NEAR(hit->distance, glm::length(hit->point - c.from), 1e-4f);
        }
    }
    // A turned box answers with its turned face, and a box that is one part of a
    // body's compound with that part's face.
    eng::ColliderDesc tilted;
    tilted.shape.size = {2, 0.2f, 2};
    tilted.position = {0, 5, 0};
    tilted.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    s.w.createCollider(tilted);
    auto onTilted = s.w.raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(onTilted);
    // Turning by 30 degrees about z takes the up vector to (-0.5, 0.866, 0). An unturned normal
    // would miss that by about 0.5.
    EXPECT_NEAR(glm::length(onTilted->normal - tilted.rotation * glm::vec3(0, 1, 0)), 0, 1e-4f);
    BodyId b = s.w.createBody({.position = {-10, 3, 0}, .kinematic = true});
    eng::ColliderDesc part;
    part.body = b;
    part.shape = World::boxShape({1, 0.2f, 1});
    part.localPosition = {-1, 0, 0};
    s.w.createCollider(part);
    part.localPosition = {1, 0, 0};
    ColliderId right = s.w.createCollider(part);
    // The right part is centred at x = -10 + 1 = -9 and is 0.5 wide to each side, so this ray
    // comes down 0.005 inside its rim at -8.5. Its top is at 3 + 0.1 = 3.1.
    auto onPart = s.w.raycast({-9 + 0.495f, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(onPart);
    EXPECT_EQ(onPart->collider, right);
    EXPECT_NEAR(onPart->point.y, 3.1f, 1e-4f);
    EXPECT_NEAR(glm::length(onPart->normal - glm::vec3(0, 1, 0)), 0, 1e-4f);
}

// Four kinds of mover take the same path through one trigger. Each test case starts at x = -3 and
// ends near x = 3, so a mover that is noticed has time both to enter and to leave.
TEST(PhysicsWorldTest, TriggersReportOnceEachWayAndNeverBetweenStatics) {
    enum class Mover { Dynamic, Kinematic, Character, Static };
    struct Case {
        const char* name;
        Mover mover;
        int enters;  // and as many exits
    };
    // A trigger needs at least one side that is a body or a character. The static sphere crosses
    // the same volume, yet a pair of static colliders reports nothing.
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
                // At a step of 0.02 s, 5 m/s covers 0.1 per step, the same pace as the movers that
                // are placed by hand in the loop.
                if (c.mover == Mover::Dynamic) s.w.setVelocity(body, {5, 0, 0});
                break;
            }
            case Mover::Character:
                // A height of twice the radius leaves no straight middle part, so the character
                // has the same round outline as the spheres.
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
        // The order matters: move, step, then take the events. Overlaps are reported by the step,
        // so a pose set after it would count only in the next round.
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
        // The number of Stay events depends on how many steps the crossing takes, so only their
        // presence is checked.
        if (c.enters) {
            EXPECT_GT(log.count(trig, mover, ContactPhase::Stay), 0);
        }
        EXPECT_EQ(log.count(trig, post, ContactPhase::Enter), 0);
        EXPECT_EQ(log.count(trig, s.floor, ContactPhase::Enter), 0);
        for (const auto& e : log.all) {
            // Trigger pairs tell that two shapes overlap and nothing more, so they carry no
            // contact points.
            if ((e.a == trig || e.b == trig)) {
                EXPECT_TRUE(e.trigger);
                EXPECT_TRUE(e.points.empty());
            }
        }
    }
}

// Follows one box from first touch to lift-off and checks what the events hold. The checks work
// whichever of the two colliders the event names as a.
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
    // Exactly one Enter and no Exit means that the contact survives the landing: a pair that
    // flickered while the box settled would be counted more than once.
    ASSERT_EQ(log.count(box, s.floor, ContactPhase::Enter), 1);
    EXPECT_EQ(log.count(box, s.floor, ContactPhase::Exit), 0);
    // Points into the log's vector, so it is valid only until the log takes more events. All uses
    // of it must stay above the next take.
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
    // The box's underside starts 1.5 above the floor, and under 9.81 m/s² it lands at about sqrt(2
    // * 9.81 * 1.5) = 5.4 m/s. The bound of 4 leaves room for the step size.
    EXPECT_GT(otherMinusBox.y, 4.0f);

    // Lifted off, the pair ends once.
    s.w.setBodyPose(b, {0, 5, 0}, {1, 0, 0, 0});
    // Setting the pose does not itself log anything here; the Exit is read from the events of the
    // step that follows.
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
    // The platform's top is at 1 + 0.25 and the rider's half height is 0.25, so it settles at 1.5.
    // The rest of the test needs it seated before the platform starts to move.
    ASSERT_NEAR(s.w.bodyPosition(rider).y, 1.5f, 0.02f);
    // Speeding up to 1.5 m/s toward +x, gently enough for friction to hold: the
    // rider goes along, the box in the way is shoved.
    glm::vec3 p{0, 1, 0};
    for (int i = 0; i < 100; ++i) {
        // The speed grows by 3 m/s each second up to the cap: with a step of 0.02 s that is 0.06
        // more per step, reaching 1.5 after 25 steps. Jumping straight to full speed could make
        // the rider slip, and its x would no longer match.
        p.x += std::min(1.5f, 3.0f * s.w.fixedStep() * static_cast<float>(i + 1)) * s.w.fixedStep();
        s.w.setBodyPose(platform, p, {1, 0, 0, 0});
        s.w.step();
    }
    EXPECT_NEAR(s.w.bodyPosition(rider).x, p.x, 0.05f);
    EXPECT_NEAR(s.w.bodyPosition(rider).y, 1.5f, 0.03f);
    // Nothing sets this velocity directly. It has to come from the change of pose over the step,
    // and it is what lets friction carry the rider.
    EXPECT_GT(s.w.velocity(platform).x, 1.4f);
    EXPECT_GT(s.w.bodyPosition(pushed).x, p.x + 2.0f + 0.25f - 0.05f);
    // A teleport moves the platform without flinging the rider.
    s.w.setBodyPose(platform, {20, 1, 0}, {1, 0, 0, 0}, true);
    s.w.step();
    // The last argument above marks the move as a teleport. Read as motion, a jump of about 17 m
    // in one step of 0.02 s would be more than 800 m/s. The rider should keep no more than about
    // the 1.5 m/s it already had.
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
        // The centre is half the height above the position, so the position marks the feet and p.y
        // can be compared directly with the ground or the step's top.
        eng::CharacterDesc d{.position = {0, 0, 0}, .center = {0, 1, 0}, .radius = 0.4f, .height = 2.0f,
                             .stepOffset = 0.3f, .skinWidth = 0.01f};
        ColliderId ch = s.w.createCharacter(d);
        eng::CharacterMove last;
        // Gathered over the whole run, because the hits of a single move tell only what that move
        // touched.
        bool touchedWall = false;
        float vy = 0;
        for (int i = 0; i < 200; ++i) {
            // While grounded, a small constant downward speed keeps the feet pressed to the ground
            // so that the next move reports Below again. In the air the fall builds up by 9.81 *
            // 0.02 per move. With no downward part, the flag would be lost on flat ground.
            vy = hasFlag(last.flags, eng::CollisionFlags::Below) ? -0.5f : vy - 9.81f * 0.02f;
            // Each move asks for 3 * 0.02 = 0.06 to the side, which is 12 over 200 moves. That is
            // well past the wall at x = 6, so the character always ends up against an obstacle.
            last = s.w.moveCharacter(ch, glm::vec3(3.0f, vy, 0) * 0.02f);
            for (const auto& h : last.hits) touchedWall |= h.collider == wall;
            s.w.step();
        }
        glm::vec3 p = s.w.characterPosition(ch);
        EXPECT_TRUE(hasFlag(last.flags, eng::CollisionFlags::Below));
        EXPECT_TRUE(hasFlag(last.flags, eng::CollisionFlags::Sides));
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.stepHeight, 0.02f);
            // The centre stops one radius before the face, at 5.6. The tolerance also covers the
            // skin width of 0.01 that is kept free in front of it.
            EXPECT_NEAR(p.x, 6.0f - 0.4f, 0.03f);
            EXPECT_TRUE(touchedWall);
        } else {
            EXPECT_NEAR(p.y, 0.0f, 0.02f);
            // Blocked by the step's own face at x = 2, so the centre stays at 1.6 and the wall is
            // never reached.
            EXPECT_NEAR(p.x, 2.0f - 0.4f, 0.03f);
            EXPECT_FALSE(touchedWall);
        }
    }
}

// Hangs two links below a fixed body, knocks the lower one sideways and tracks how far the joints
// come apart. The same chain is run for each joint kind.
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
        // Kinematic, so the chain's weight and swing cannot move the point it hangs from.
        BodyId anchor = s.body({0, 6, 0}, World::boxShape(glm::vec3(0.3f)), {.kinematic = true});
        eng::ShapeDesc link = World::boxShape({0.2f, 1.0f, 0.2f});
        BodyId a = s.body({0, 5.35f, 0}, link);
        BodyId b = s.body({0, 4.3f, 0}, link);
        // The anchor is given in the frame of body a, here the top of the link: 5.35 + 0.5 = 5.85,
        // which is exactly the underside of the block at 6 - 0.15.
        eng::JointDesc j{.kind = c.kind, .a = a, .b = anchor, .anchor = {0, 0.5f, 0}, .axis = {0, 0, 1}};
        auto j1 = s.w.createJoint(j);
        // The same descriptor serves for the second joint with the bodies moved down by one. Its
        // anchor is at 4.3 + 0.5 = 4.8, which is 0.05 below the lower end of the first link at
        // 4.85.
        j.a = b;
        j.b = a;
        auto j2 = s.w.createJoint(j);
        // The push has parts along x and z, so the hinge, which turns about z, is also loaded
        // across its axis.
        s.w.addForce(b, {4, 0, 1.5f}, eng::ForceMode::Impulse);
        // Keeps the largest gap of any step, since a joint that tears open and closes again would
        // look fine at the end.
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
            // Adds the 0.05 between the links along the first link's own turned axis, because the
            // joint point moves with that link.
            glm::vec3 belowA = bottom(a) + s.w.bodyRotation(a) * glm::vec3(0, -0.05f, 0);
            worstGap = std::max(worstGap, glm::distance(top(b), belowA));
        }
        EXPECT_LT(worstGap, 0.05f);
        EXPECT_TRUE(s.w.alive(j1));
        EXPECT_TRUE(s.w.alive(j2));
        if (c.keepsAngle) {
            // The inverse of one rotation times the other gives the turn between the links, so a
            // chain that swung as a whole would not count as bending.
            float turn = glm::degrees(glm::angle(glm::inverse(s.w.bodyRotation(a)) * s.w.bodyRotation(b)));
            EXPECT_LT(turn, 2.0f);
            EXPECT_LT(glm::length(s.w.bodyPosition(b) - glm::vec3(0, 4.3f, 0)), 0.05f);
        } else {
            // Proves that the push really moved the chain. Without this, a chain frozen in place
            // would also pass the gap check.
            EXPECT_GT(glm::length(s.w.bodyPosition(b) - glm::vec3(0, 4.3f, 0)), 0.05f);
        }
        // A joint dies with its body.
        s.w.destroyBody(a);
        EXPECT_FALSE(s.w.alive(j1));
        EXPECT_FALSE(s.w.alive(j2));
        s.run(0.2f);
    }
}

TEST(PhysicsWorldTest, DestroyedCollidersExitAndTheirHandlesGoStale) {
    World s;
    // Spans y = 0 to 1, so the ball resting on the floor touches the floor and the trigger at the
    // same time, giving two pairs to end later.
    ColliderId trig = s.box({0, 0.5f, 0}, {2, 1, 2}, 0, true);
    BodyId ball = s.w.createBody({.position = {0, 0.25f, 0}});
    eng::ColliderDesc cd;
    cd.shape = World::sphereShape(0.25f);
    cd.body = ball;
    ColliderId sphere = s.w.createCollider(cd);
    s.run(0.2f);
    EventLog log;
    // Only the last step's events are read after the run, and by then both pairs are past Enter
    // and count one Stay each.
    log.take(s.w.events());
    ASSERT_EQ(log.count(trig, sphere, ContactPhase::Stay), 1);
    ASSERT_EQ(log.count(s.floor, sphere, ContactPhase::Stay), 1);

    // The exits come back from the call itself, so the caller has to deliver them; the next step's
    // events must not mention the dead collider.
    auto exits = s.w.destroyCollider(sphere);
    ASSERT_EQ(exits.size(), 2u);
    for (const auto& e : exits) {
        EXPECT_EQ(e.phase, ContactPhase::Exit);
        EXPECT_TRUE(e.a == sphere || e.b == sphere);
        // Of the two pairs only the one with the trigger is flagged, so each exit keeps the kind
        // of the contact it ends.
        EXPECT_EQ(e.trigger, e.a == trig || e.b == trig);
    }
    EXPECT_FALSE(s.w.alive(sphere));
    EXPECT_TRUE(s.w.destroyCollider(sphere).empty());  // a second destroy is a no-op
    s.w.step();
    for (const auto& e : s.w.events()) EXPECT_FALSE(e.a == sphere || e.b == sphere);

    // The slot comes back under a new generation; the old handle stays dead.
    ColliderId again = s.w.createCollider(cd);
    EXPECT_EQ(again.index, sphere.index);
    EXPECT_NE(again, sphere);
    EXPECT_FALSE(s.w.alive(sphere));
    // A query through the old handle must answer false and must not speak for the new collider in
    // the same slot.
    EXPECT_FALSE(s.w.isTrigger(sphere));
    s.w.step();
    // The new sphere has the old one's index, and the log counts by index, so it starts empty
    // here.
    log = {};
    log.take(s.w.events());
    EXPECT_EQ(log.count(trig, again, ContactPhase::Enter), 1);

    // Destroying the body ends its collider's contacts too.
    exits = s.w.destroyBody(ball);
    EXPECT_EQ(exits.size(), 2u);
    EXPECT_FALSE(s.w.alive(again));
    EXPECT_FALSE(s.w.alive(ball));
    // Reading a dead body gives zero instead of throwing or returning what the slot last held.
    EXPECT_EQ(s.w.velocity(ball), glm::vec3(0.0f));
}

TEST(PhysicsWorldTest, CollisionMatrixKeepsLayersApart) {
    struct Case {
        const char* name;
        int boxLayer, floorLayer;
        bool ignore;
        bool fallsThrough;
    };
    const Case cases[] = {
        {"same layer", 3, 3, false, false},
        {"ignored pair", 3, 4, true, true},
        {"ignored layer with itself", 5, 5, true, true},
        {"other pair ignored", 3, 4, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PhysicsSettings settings;
        if (c.ignore) settings.matrix.setCollides(c.boxLayer, c.floorLayer, false);
        // Ignored in every case, to show that switching off one pair leaves the others alone:
        // layer 3 must still land on layer 4 in the last case.
        settings.matrix.setCollides(7, c.floorLayer, false);
        PhysicsWorld w(settings);
        eng::ColliderDesc floor;
        floor.shape.size = {10, 1, 10};
        floor.position = {0, -0.5f, 0};
        floor.layer = c.floorLayer;
        w.createCollider(floor);
        // Only the body is given the layer; the collider below keeps its default. The ignored
        // cases can pass only if the collider is filtered by its body's layer.
        BodyId b = w.createBody({.position = {0, 1, 0}, .layer = c.boxLayer});
        eng::ColliderDesc box;
        box.body = b;
        w.createCollider(box);
        for (int i = 0; i < 60; ++i) w.step();
        // The box either rests with its centre at 0.5 or has dropped far below the floor after 60
        // steps, so the sign of y tells the two apart.
        EXPECT_EQ(w.bodyPosition(b).y < 0.0f, c.fallsThrough);
    }

    // Changed while a box rests: it drops through, and its contact ends.
    World s;
    BodyId b = s.body({0, 0.5f, 0}, World::boxShape(), {.layer = 2});
    s.run(0.5f);
    eng::CollisionMatrix m;
    m.setCollides(2, 0, false);
    s.w.setCollisionMatrix(m);
    EventLog log;
    // One step only, so that the log holds just the Exit caused by the new matrix. The run
    // afterwards gives the box time to fall.
    s.w.step();
    log.take(s.w.events());
    s.run(0.5f);
    EXPECT_LT(s.w.bodyPosition(b).y, 0.0f);
    EXPECT_EQ(log.all.size(), 1u);
    EXPECT_EQ(log.all.front().phase, ContactPhase::Exit);
    // The pair was set as (2, 0) and is asked for as (0, 2), so the matrix must be symmetric. A
    // layer outside the range collides with nothing, and the mask of layer 2 has every bit but bit
    // 0.
    EXPECT_FALSE(m.collides(0, 2));
    EXPECT_FALSE(m.collides(-1, 0));
    EXPECT_EQ(m.mask(2), ~1u);
}

TEST(PhysicsWorldTest, SameInputsGiveTheSameResults) {
    // Builds the whole scene from nothing on each call and returns its end state as plain numbers.
    // Bodies are created in the same order each time, as the solver may depend on that order.
    auto simulate = [] {
        World s;
        std::vector<BodyId> bodies;
        for (int i = 0; i < 12; ++i) {
            // Neighbours in the pile are 0.9 apart in height and at most 0.6 tall, so nothing
            // overlaps at the start. The small shifts in x and z make them land off centre and
            // tumble.
            glm::vec3 p{0.3f * static_cast<float>(i % 3), 1.0f + 0.9f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)};
            bodies.push_back(i % 2 ? s.body(p, World::sphereShape(0.3f)) : s.body(p, World::boxShape(glm::vec3(0.6f))));
        }
        s.w.addForce(bodies[3], {2, 0, 1}, eng::ForceMode::Impulse);
        std::vector<float> trace;
        size_t events = 0;
        for (int i = 0; i < 300; ++i) {
            s.w.step();
            events += s.w.events().size();
        }
        for (BodyId b : bodies) {
            glm::vec3 p = s.w.bodyPosition(b);
            glm::quat q = s.w.bodyRotation(b);
            trace.insert(trace.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        trace.push_back(static_cast<float>(events));
        return trace;
    };
    // Compares the floats exactly, with no tolerance: a tiny difference in one step would grow
    // through 300 steps of collisions. A NaN would fail as well, since it never equals itself.
    EXPECT_EQ(simulate(), simulate());
}

TEST(PhysicsWorldTest, BoundsAreExactWithoutMargins) {
    // The triangle uses the first three vertices only. The fourth, at (9, 9, 9), must not widen
    // the bounds.
    auto mesh = std::make_shared<eng::CollisionMesh>(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {9, 9, 9}},
                                                     std::vector<uint32_t>{0, 1, 2});
    struct Case {
        const char* name;
        eng::ShapeDesc shape;
        glm::vec3 pos;
        glm::quat rot;
        glm::vec3 center, extents;
    };
    // The cosine and sine of 45 degrees. The turned box is 2 by 1 in plan, so its half extent
    // along x is (1 + 0.5) * r2, about 1.06, and the same along z.
    const float r2 = std::sqrt(0.5f);
    auto shape = [](ShapeKind k) {
        eng::ShapeDesc d;
        d.kind = k;
        return d;
    };
    eng::ShapeDesc turnedBox = World::boxShape({2, 1, 1});
    eng::ShapeDesc movedBox = World::boxShape();
    movedBox.center = {0, 1, 0};
    // The scale applies to the centre offset too: from position (1, 1, 1) the centre comes to y =
    // 1 + 1 * 2 = 3, with half extents of 1.
    movedBox.scale = {2, 2, 2};
    eng::ShapeDesc stretchedSphere = World::sphereShape(0.5f);
    // A sphere stays round under uneven scale and takes the largest factor, so its radius becomes
    // 0.5 * 3 = 1.5 on all axes.
    stretchedSphere.scale = {1, 3, 2};
    eng::ShapeDesc lyingCapsule = shape(ShapeKind::Capsule);
    lyingCapsule.direction = 0;
    lyingCapsule.height = 3;
    eng::ShapeDesc shortCapsule = shape(ShapeKind::Capsule);
    // Less than twice the radius, so there is no room for a straight part and the shape becomes a
    // sphere of radius 0.5.
    shortCapsule.height = 0.5f;
    eng::ShapeDesc triangle = shape(ShapeKind::Mesh);
    triangle.mesh = mesh;
    // Doubling x gives 0 to 2, and the position shifts that to 1 to 3, so the centre is 2 and the
    // half extent 1. The flat z axis keeps an extent of 0.
    triangle.scale = {2, 1, 1};
    const glm::quat none{1, 0, 0, 0};
    const Case cases[] = {
        {"box turned 45 degrees", turnedBox, {0, 0, 0}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)),
         {0, 0, 0}, {1.5f * r2, 0.5f, 1.5f * r2}},
        {"box with centre and scale", movedBox, {1, 1, 1}, none, {1, 3, 1}, {1, 1, 1}},
        {"sphere scaled by its largest axis", stretchedSphere, {0, 0, 0}, none, {0, 0, 0}, {1.5f, 1.5f, 1.5f}},
        {"capsule along x", lyingCapsule, {0, 0, 0}, none, {0, 0, 0}, {1.5f, 0.5f, 0.5f}},
        {"capsule shorter than its width", shortCapsule, {0, 0, 0}, none, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"mesh by its used vertices", triangle, {1, 0, 0}, none, {2, 1, 0}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World s;
        eng::ColliderDesc d;
        d.shape = c.shape;
        d.position = c.pos;
        d.rotation = c.rot;
        eng::Bounds b = s.w.colliderBounds(s.w.createCollider(d));
        for (int i = 0; i < 3; ++i) {
            // The tolerance is tight enough that a collision margin added to the bounds would fail
            // the test.
            EXPECT_NEAR(b.center[i], c.center[i], 1e-5f);
            EXPECT_NEAR(b.extents[i], c.extents[i], 1e-5f);
        }
    }
    // A collider on a body moves with it.
    World s;
    BodyId body = s.w.createBody({.position = {5, 5, 5}, .kinematic = true});
    eng::ColliderDesc d;
    d.body = body;
    d.localPosition = {1, 0, 0};
    ColliderId c = s.w.createCollider(d);
    EXPECT_NEAR(s.w.colliderBounds(c).center.x, 6.0f, 1e-5f);
    // No step runs between the move and the check, so the bounds must follow the new pose at once:
    // 0 + 1 = 1.
    s.w.setBodyPose(body, {0, 5, 5}, {1, 0, 0, 0});
    EXPECT_NEAR(s.w.colliderBounds(c).center.x, 1.0f, 1e-5f);
}

TEST(PhysicsWorldTest, SwitchesChangeABodyAtRunTime) {
    World s;
    BodyId b = s.body({0, 3, 0}, World::boxShape(), {.kinematic = true});
    s.run(0.5f);
    EXPECT_FLOAT_EQ(s.w.bodyPosition(b).y, 3.0f);  // hanging, and the floor never stopped it
    s.w.setKinematic(b, false);
    s.run(2.0f);
    EXPECT_NEAR(s.w.bodyPosition(b).y, 0.5f, 0.02f);

    s.w.setUseGravity(b, false);
    // One metre per second for one second lifts the box from its rest height of 0.5 to 1.5.
    s.w.setVelocity(b, {0, 1, 0});
    s.run(1.0f);
    EXPECT_NEAR(s.w.bodyPosition(b).y, 1.5f, 0.03f);  // no gravity, no drag: a steady rise
    s.w.setKinematic(b, true);
    s.run(0.5f);
    EXPECT_NEAR(s.w.bodyPosition(b).y, 1.5f, 0.03f);
    // Becoming kinematic drops the upward speed; had it been kept, the box would have risen by
    // another 0.5.
    EXPECT_EQ(s.w.velocity(b), glm::vec3(0.0f));

    // Drag slows, constraints pin, sleep stops.
    BodyId d = s.body({10, 5, 0}, World::boxShape(), {.drag = 2.0f, .useGravity = false});
    s.w.setVelocity(d, {4, 0, 0});
    s.run(1.0f);
    // Allows for a drag that divides the speed by 1 + 0.02 * 2 = 1.04 each step. One second is 50
    // such steps, and the bound uses 49 for slack: 4 / 1.04^49 is about 0.59.
    EXPECT_LT(s.w.velocity(d).x, 4.0f * std::pow(1.0f / (1.0f + 0.02f * 2.0f), 49.0f));
    BodyId pinned = s.body({-10, 5, 0}, World::boxShape(), {.constraints = eng::RigidbodyConstraints::FreezePositionY});
    s.run(0.5f);
    // Compared as nearly exact floats, because a pinned axis must not creep under gravity at all.
    EXPECT_FLOAT_EQ(s.w.bodyPosition(pinned).y, 5.0f);
    s.w.sleep(d);
    EXPECT_TRUE(s.w.isSleeping(d));
    s.w.wakeUp(d);
    EXPECT_FALSE(s.w.isSleeping(d));
}

// Two solid boxes and a trigger share one body, and each must report contacts under its own
// collider id.
TEST(PhysicsWorldTest, CompoundBodiesReportEachPart) {
    World s;
    BodyId b = s.w.createBody({.position = {0, 2, 0}});
    eng::ColliderDesc part;
    part.body = b;
    part.shape = World::boxShape(glm::vec3(0.5f));
    part.localPosition = {-1, 0, 0};
    ColliderId left = s.w.createCollider(part);
    part.localPosition = {1, 0, 0};
    ColliderId right = s.w.createCollider(part);
    part.isTrigger = true;
    part.localPosition = {0, 0, 0};
    part.shape = World::sphereShape(0.3f);
    ColliderId sensor = s.w.createCollider(part);
    // Stands between the boxes, whose inner sides are at x = 0.75 to either side, so only the
    // trigger in the middle comes down over it.
    ColliderId post = s.box({0, 0.2f, 0}, {0.2f, 0.4f, 0.2f});
    // The boxes are equal and sit at -1 and 1, so their weights balance at the body's origin.
    EXPECT_NEAR(s.w.worldCenterOfMass(b).x, 0.0f, 1e-5f);
    EventLog log;
    for (int i = 0; i < 150; ++i) {
        s.w.step();
        log.take(s.w.events());
    }
    EXPECT_NEAR(s.w.bodyPosition(b).y, 0.25f, 0.02f);
    EXPECT_EQ(log.count(left, s.floor, ContactPhase::Enter), 1);
    EXPECT_EQ(log.count(right, s.floor, ContactPhase::Enter), 1);
    EXPECT_EQ(log.count(sensor, post, ContactPhase::Enter), 1);  // a trigger on a body notices static scenery
    EXPECT_EQ(log.count(sensor, left, ContactPhase::Enter), 0);  // but not its own body
    auto hit = s.w.raycast({1, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, right);
    EXPECT_EQ(s.w.colliderBody(right), b);

    // Removing a part moves the centre of mass and ends that part's contact.
    auto exits = s.w.destroyCollider(left);
    // Only the floor touched this part, so a single exit is expected.
    ASSERT_EQ(exits.size(), 1u);
    // All the mass now sits in the right box at x = 1. The trigger must add none, or the centre
    // would be short of that. The body's position is its origin and not its centre of mass, so it
    // stays at 0.
    EXPECT_NEAR(s.w.worldCenterOfMass(b).x, 1.0f, 0.02f);
    EXPECT_NEAR(s.w.bodyPosition(b).x, 0.0f, 0.02f);
}

TEST(PhysicsWorldTest, BadDescriptorsNameTheirField) {
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&)> make;
        const char* field;
    };
    // One vertex but an index of 3 at position 2, which gives the expected text "index 2 = 3".
    // Building the mesh is allowed; the error is expected when a collider is made from it.
    auto bad = std::make_shared<eng::CollisionMesh>(std::vector<glm::vec3>{{0, 0, 0}}, std::vector<uint32_t>{0, 0, 3});
    // Each maker breaks one rule, and the message must contain the field's text. The short
    // character has a height of 1, less than the 2 that its two caps of radius 1 need.
    const Case cases[] = {
        {"zero mass", [](PhysicsWorld& w) { w.createBody({.mass = 0}); }, "mass"},
        {"negative drag", [](PhysicsWorld& w) { w.createBody({.drag = -1}); }, "drag"},
        {"layer 32", [](PhysicsWorld& w) { w.createBody({.layer = 32}); }, "layer"},
        {"flat box",
         [](PhysicsWorld& w) {
             eng::ColliderDesc d;
             d.shape.size = {1, 0, 1};
             w.createCollider(d);
         },
         "size"},
        {"mesh index past the vertices",
         [bad](PhysicsWorld& w) {
             eng::ColliderDesc d;
             d.shape.kind = ShapeKind::Mesh;
             d.shape.mesh = bad;
             w.createCollider(d);
         },
         "index 2 = 3"},
        {"mesh missing",
         [](PhysicsWorld& w) {
             eng::ColliderDesc d;
             d.shape.kind = ShapeKind::Mesh;
             w.createCollider(d);
         },
         "mesh is missing"},
        {"dead body",
         [](PhysicsWorld& w) {
             // Creating and destroying a body gives a handle that was once valid, which a default
             // one would not be.
             BodyId b = w.createBody({});
             w.destroyBody(b);
             eng::ColliderDesc d;
             d.body = b;
             w.createCollider(d);
         },
         "body is not alive"},
        {"character too short", [](PhysicsWorld& w) { w.createCharacter({.radius = 1, .height = 1}); }, "height"},
        {"joint without body", [](PhysicsWorld& w) { w.createJoint({}); }, "a:"},
        {"twist limits crossed",
         [](PhysicsWorld& w) {
             // A live body is supplied so that the check for a missing body passes and the crossed
             // limits, 30 above 10, are what gets reported.
             w.createJoint({.kind = eng::JointKind::Character, .a = w.createBody({}), .lowTwistLimit = 30,
                            .highTwistLimit = 10});
         },
         "lowTwistLimit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        try {
            c.make(w);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test through GoogleTest.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(PhysicsWorldJointTest, CharacterJointKeepsItsTwistAndSwingRanges) {
    // The joint's body spun hard about one axis ends at that axis's limit: twist
    // about `axis` (y here) within low..high, swing 1 about `swingAxis` (x), swing 2
    // about the axis square to both (z).
    struct Case {
        const char* name;
        glm::vec3 spin;
        glm::vec3 about;
        float expect;  // degrees
    };
    // The twist range is uneven, -10 to 50, so mixing up its ends or its sign would show. For
    // swing 2 both the spin and the measuring axis point along -z, which makes the expected angle
    // positive.
    const Case cases[] = {
        {"twist forward stops at high", {0, 2, 0}, {0, 1, 0}, 50},
        {"twist back stops at low", {0, -2, 0}, {0, 1, 0}, -10},
        {"swing 1", {2, 0, 0}, {1, 0, 0}, 20},
        {"swing 2", {0, 0, -2}, {0, 0, -1}, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without gravity, the spin alone decides where the limb ends up.
        PhysicsWorld w({.gravity = {0, 0, 0}});
        BodyId anchor = w.createBody({.position = {0, 2, 0}, .kinematic = true});
        eng::ColliderDesc cd;
        cd.body = anchor;
        cd.shape.size = glm::vec3(0.3f);
        w.createCollider(cd);
        BodyId limb = w.createBody({.position = {0, 1, 0}, .maxAngularVelocity = 20});
        cd.body = limb;
        cd.shape.size = {0.6f, 1.0f, 0.2f};
        w.createCollider(cd);
        w.createJoint({.kind = eng::JointKind::Character, .a = limb, .b = anchor, .anchor = {0, 0.5f, 0},
                       .axis = {0, 1, 0}, .swingAxis = {1, 0, 0}, .lowTwistLimit = -10, .highTwistLimit = 50,
                       .swing1Limit = 20, .swing2Limit = 35});
        for (int i = 0; i < 150; ++i) {
            // Set again before each step because the limit takes the speed away. At 2 rad/s, 150
            // steps of 0.02 s would turn the limb by about 344 degrees if nothing stopped it.
            w.setAngularVelocity(limb, c.spin);
            w.step();
        }
        glm::quat q = w.bodyRotation(limb);
        // Takes the signed angle about one axis from the quaternion. A turn of 50 degrees about y
        // has w = cos 25 and y = sin 25, so twice the arctangent gives 50 again, and a turn the
        // other way comes out negative.
        float turned = glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), c.about), q.w));
        EXPECT_NEAR(turned, c.expect, 3.0f);
    }
}

}  // namespace
