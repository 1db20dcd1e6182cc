/*
 * Runs the physics components inside a headless engine and checks what game code would see of
 * them: transforms, contact callbacks, ray hits, joints and log messages. Objects are built in
 * code or from JSON, the engine is stepped in frames of 0.02 s, and the results are read back from
 * the components. PhysicsComponentsTest installs the physics module and lays a floor before each
 * test, since components need the module to join a world. Small helper components record callbacks
 * or move objects; ContactLog keeps its lines in one static list shared by its instances, which
 * has to be emptied between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PointToPointJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"

namespace {

// Writes down every contact callback it gets, as "<object>.<callback>:<other object>".
class ContactLog : public eng::Component {
    ENG_OBJECT(ContactLog, eng::Component)
    static std::vector<std::string>& lines() {
        // One list for every ContactLog, so lines from different objects keep the order in which
        // they came. It outlives a test, which is why SetUp clears it.
        static std::vector<std::string> l;
        return l;
    }
    // Copies, so a test can look at a contact after the step that reported it.
    std::vector<eng::Collision> collisions;
    bool throwOnEnter = false;
    std::vector<eng::ControllerColliderHit> controllerHits;

    void note(const char* what, eng::Collider* other) {
        lines().push_back(gameObject()->name() + "." + what + ":" + (other ? other->gameObject()->name() : "null"));
    }
    // The line is written before the throw, so even a failing handler leaves a trace that it was
    // called.
    void OnTriggerEnter(eng::Collider* o) override {
        note("TriggerEnter", o);
        if (throwOnEnter) throw std::runtime_error("boom");
    }
    // Stays are kept out of the log; otherwise the exact lists the tests compare would grow with
    // the time spent in contact.
    void OnTriggerStay(eng::Collider*) override {}
    void OnTriggerExit(eng::Collider* o) override { note("TriggerExit", o); }
    void OnCollisionEnter(const eng::Collision& c) override {
        note("CollisionEnter", c.collider);
        collisions.push_back(c);
        if (throwOnEnter) throw std::runtime_error("boom");
    }
    void OnCollisionExit(const eng::Collision& c) override { note("CollisionExit", c.collider); }
    // Not an override like the others: it is registered with ENG_METHOD below and gets its hit
    // wrapped in a MessageArg. The any_cast throws if the argument holds another type.
    void OnControllerColliderHit(const eng::MessageArg& a) {
        controllerHits.push_back(std::any_cast<eng::ControllerColliderHit>(a));
    }
};

// Moves its object along x each frame, the way level code moves scenery, speeding
// up gently (by `accel` per second) to `speed`.
class Mover : public eng::Component {
    ENG_OBJECT(Mover, eng::Component)
    float speed = 0;
    float accel = 3;
    float now = 0;
    void Update() override {
        // 0.02 is the frame time the fixture's engine is set to, so the two must change together.
        // With accel 3 the speed grows by 0.06 a frame and reaches 1 in the 17th frame, where min
        // cuts 1.02 down to 1.
        now = std::min(speed, now + accel * 0.02f);
        auto p = transform()->position();
        p.x += now * 0.02f;
        transform()->setPosition(p);
    }
};

// Records when in the frame its callbacks come.
class OrderLog : public eng::Component {
    ENG_OBJECT(OrderLog, eng::Component)
    std::vector<std::string> calls;
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void Update() override { calls.push_back("Update"); }
    // All three callbacks write to the same list, so neighbours in it came one right after the
    // other.
    void OnCollisionEnter(const eng::Collision&) override { calls.push_back("OnCollisionEnter"); }
};

struct LineCounter : eng::PhysicsDebugDraw {
    int lines = 0;
    void drawLine(glm::vec3, glm::vec3, glm::vec3) override { ++lines; }
};

}  // namespace

ENG_REGISTER(OrderLog) {}
ENG_REGISTER(ContactLog) {
    ENG_FIELD(throwOnEnter);
    ENG_METHOD(OnControllerColliderHit);
}
ENG_REGISTER(Mover) {
    ENG_FIELD(speed);
    ENG_FIELD(accel);
}

namespace {

using eng::GameObject;
using eng::Vector3;

class PhysicsComponentsTest : public ::testing::Test {
protected:
    // The module goes in before the first object is made, because components look for it when they
    // join physics. The floor is 1 thick and centred at y -0.5, so its top is at y 0, and heights
    // in the tests count from there.
    void SetUp() override {
        ContactLog::lines().clear();
        eng::PhysicsModule::Install(engine);
        floor = box("floor", {0, -0.5f, 0}, {40, 1, 40});
    }

    // pos is the centre and size the full edge lengths, so a box of height 1 rests on the floor at
    // y 0.5. Without `body` the box is static scenery. Position and body are set before the
    // collider is added.
    GameObject* box(const std::string& name, Vector3 pos, Vector3 size, bool body = false, bool trigger = false) {
        auto* g = new GameObject(name);
        g->transform()->setPosition(pos);
        if (body) g->AddComponent<eng::Rigidbody>();
        auto* c = g->AddComponent<eng::BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return g;
    }
    GameObject* ball(const std::string& name, Vector3 pos, float r) {
        auto* g = new GameObject(name);
        g->transform()->setPosition(pos);
        g->AddComponent<eng::Rigidbody>();
        g->AddComponent<eng::SphereCollider>()->setRadius(r);
        return g;
    }
    // rfind with position 0 matches at the start of the line only. Callers pass the name with its
    // dot, as in "box.", so that an object whose name merely begins the same isn't counted.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : ContactLog::lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    // Step(1) is one frame of 0.02 s, so StepSeconds(1) comes to about 50 frames.
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    GameObject* floor = nullptr;
};

TEST_F(PhysicsComponentsTest, FallingBoxRestsOnTheFloorAndBothHearTheLanding) {
    auto* b = box("box", {0, 3, 0}, {1, 1, 1}, true);
    auto* boxLog = b->AddComponent<ContactLog>();
    auto* floorLog = floor->AddComponent<ContactLog>();
    engine.StepSeconds(3);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.02f);
    // Exactly one line: settling on the floor must not send a second enter or an exit.
    EXPECT_EQ(linesOf("box."), std::vector<std::string>{"box.CollisionEnter:floor"});
    EXPECT_EQ(linesOf("floor."), std::vector<std::string>{"floor.CollisionEnter:box"});
    // Each side sees the normal pointing at itself and the other's body.
    const eng::Collision& forBox = boxLog->collisions.at(0);
    // An ASSERT, because GetContact(0) needs at least one contact.
    ASSERT_GT(forBox.contactCount(), 0);
    EXPECT_NEAR(forBox.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(forBox.GetContact(0).thisCollider, b->GetComponent<eng::Collider>());
    // Null because the floor has a collider but no Rigidbody.
    EXPECT_EQ(forBox.rigidbody, nullptr);
    EXPECT_EQ(forBox.gameObject(), floor);
    // The velocity is that of the other side as seen from this one. The box comes down 2.5 m and
    // lands at about 7 m/s, so from the box the floor rises at +7 and from the floor the box comes
    // at -7; 4 leaves room.
    EXPECT_GT(forBox.relativeVelocity.y, 4.0f);
    const eng::Collision& forFloor = floorLog->collisions.at(0);
    EXPECT_NEAR(forFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(forFloor.rigidbody, b->GetComponent<eng::Rigidbody>());
    EXPECT_LT(forFloor.relativeVelocity.y, -4.0f);
}

TEST_F(PhysicsComponentsTest, TriggersReachBothObjectsAndLeavingTheWorldSendsExits) {
    auto* zone = box("zone", {0, 1, 0}, {1, 2, 1}, false, true);
    zone->AddComponent<ContactLog>();
    auto* b = ball("ball", {-3, 1, 0}, 0.25f);
    b->AddComponent<ContactLog>();
    auto* rb = b->GetComponent<eng::Rigidbody>();
    rb->setUseGravity(false);
    engine.Step(1);
    // At 5 m/s the ball goes 6 m in 1.2 s, from x -3 to x 3. With radius 0.25 it touches the zone,
    // which spans x -0.5 to 0.5, between x -0.75 and 0.75, so it goes in and comes out again
    // within the run.
    rb->setVelocity({5, 0, 0});
    engine.StepSeconds(1.2f);
    const std::vector<std::string> passing = {"zone.TriggerEnter:ball", "zone.TriggerExit:ball"};
    EXPECT_EQ(linesOf("zone."), passing);
    EXPECT_EQ(linesOf("ball."), (std::vector<std::string>{"ball.TriggerEnter:zone", "ball.TriggerExit:zone"}));

    // Back inside, then switched off: the exits come at once, to both.
    ContactLog::lines().clear();
    rb->setVelocity({0, 0, 0});
    b->transform()->setPosition({0, 1, 0});
    engine.Step(2);
    ASSERT_EQ(linesOf("zone."), std::vector<std::string>{"zone.TriggerEnter:ball"});
    b->GetComponent<eng::SphereCollider>()->setEnabled(false);
    // No step lies between this and setEnabled, so the exit must have been sent from inside that
    // call.
    EXPECT_EQ(linesOf("zone."), (std::vector<std::string>{"zone.TriggerEnter:ball", "zone.TriggerExit:ball"}));
    EXPECT_EQ(linesOf("ball.").back(), "ball.TriggerExit:zone");
    // Stepping on must not report the same exit again.
    engine.Step(2);
    EXPECT_EQ(linesOf("zone.").size(), 2u);

    // Destroyed: the exit goes out when it is swept.
    b->GetComponent<eng::SphereCollider>()->setEnabled(true);
    engine.Step(2);
    ContactLog::lines().clear();
    // Destroy only marks the ball; the step after it does the sweep. The expected line holds the
    // ball's name, so the ball must still be readable when the zone hears of it.
    eng::Destroy(b);
    engine.Step(1);
    EXPECT_EQ(linesOf("zone."), std::vector<std::string>{"zone.TriggerExit:ball"});
}

TEST_F(PhysicsComponentsTest, AThrowingHandlerIsLoggedAndTheOtherSideStillHears) {
    eng::LogCapture log;
    auto* b = box("box", {0, 1, 0}, {1, 1, 1}, true);
    b->AddComponent<ContactLog>()->throwOnEnter = true;
    floor->AddComponent<ContactLog>();
    engine.StepSeconds(1);
    // The box's handler threw while the same contact was being reported; the floor must still get
    // its call, once.
    EXPECT_EQ(linesOf("floor."), std::vector<std::string>{"floor.CollisionEnter:box"});
    EXPECT_TRUE(log.contains("OnCollisionEnter on box: boom"));
}

TEST_F(PhysicsComponentsTest, TransformsDriveKinematicBodiesAndTeleportDynamicOnes) {
    auto* platform = box("platform", {0, 1, 0}, {4, 0.5f, 4}, true);
    platform->GetComponent<eng::Rigidbody>()->setIsKinematic(true);
    auto* rider = box("rider", {0, 1.8f, 0}, {0.5f, 0.5f, 0.5f}, true);
    engine.StepSeconds(1);
    // The platform's top is at 1 + 0.25 = 1.25 and the rider is 0.25 from centre to underside, so
    // it rests at 1.5.
    ASSERT_NEAR(rider->transform()->position().y, 1.5f, 0.02f);
    auto* mover = platform->AddComponent<Mover>();
    mover->speed = 1.0f;
    engine.StepSeconds(2);
    float px = platform->transform()->position().x;
    EXPECT_NEAR(px, 2.0f - 1.0f / 6.0f, 0.03f);  // two seconds, the first third of one speeding up
    // Nothing moves the rider directly. Friction with the platform carries it, which needs the
    // platform to have a real velocity in the simulation and not just jump from place to place.
    EXPECT_NEAR(rider->transform()->position().x, px, 0.05f);
    EXPECT_NEAR(rider->transform()->position().y, 1.5f, 0.03f);
    // The velocity is worked out from the transform writes: 0.02 m in a frame of 0.02 s is 1 m/s.
    EXPECT_NEAR(platform->GetComponent<eng::Rigidbody>()->velocity().x, 1.0f, 0.05f);

    // Writing a dynamic body's transform puts it there (it keeps its speed).
    rider->transform()->setPosition({10, 5, 0});
    engine.Step(1);
    // One frame at the kept speed of about 1 m/s adds 0.02 to x, and the fall in that frame is a
    // few millimetres; both fit the tolerances.
    EXPECT_NEAR(rider->transform()->position().x, 10.0f, 0.03f);
    EXPECT_NEAR(rider->GetComponent<eng::Rigidbody>()->position().y, 5.0f, 0.05f);
}

TEST_F(PhysicsComponentsTest, RaysSeeLayersAndTransformsMovedThisFrame) {
    auto* ground = box("ground", {0, 2, 0}, {4, 0.1f, 4});
    ground->setLayer(16);
    auto* hud = box("hud", {0, 3, 0}, {4, 0.1f, 4});
    hud->setLayer(19);
    auto* b = ball("ball", {5, 1, 0}, 0.5f);
    // Kinematic, so the ball hangs in place for the ray further down.
    b->GetComponent<eng::Rigidbody>()->setIsKinematic(true);
    engine.Step(1);

    struct Case {
        const char* name;
        int mask;
        GameObject* expect;
    };
    // A mask has one bit for each layer: 0x10000 is 1 << 16, the ground's layer, and 0x80000 is 1
    // << 19, the hud's. -257 is ~(1 << 8), every bit but the one for layer 8. Where several boxes
    // match, the highest wins, as the ray comes from above.
    const Case cases[] = {
        {"ground mask", 0x10000, ground},
        {"hud mask", 0x80000, hud},
        {"every layer but 8", -257, hud},
        {"layer 8 only", 1 << 8, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RaycastHit hit;
        bool found = eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, c.mask);
        // Stops here on a mismatch, so the hit is looked at only when there is one.
        ASSERT_EQ(found, c.expect != nullptr);
        if (found) {
            EXPECT_EQ(hit.gameObject(), c.expect);
        }
    }
    // Layer changes and moves made this frame count at once.
    hud->setLayer(8);
    ground->transform()->setPosition({0, 2.5f, 0});
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, -257));
    EXPECT_EQ(hit.gameObject(), ground);
    // The ground now has its top at 2.5 + 0.05 = 2.55. Layer 8 is masked out, so the ray goes
    // through the hud above it.
    EXPECT_NEAR(hit.distance, 10 - 2.55f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    ASSERT_TRUE(eng::Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, b->GetComponent<eng::Rigidbody>());
    EXPECT_EQ(hit.collider, b->GetComponent<eng::Collider>());
    // With no mask given the hud on layer 8 counts too. Hits come back nearest first.
    auto all = eng::Physics::RaycastAll({0, 10, 0}, {0, -1, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject(), hud);
    EXPECT_EQ(all[1].gameObject(), ground);
    EXPECT_EQ(all[2].gameObject(), floor);
    // A ray of length 5 from y 10 ends at y 5, above the hud's top at 3.05.
    EXPECT_FALSE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 5.0f));
}

TEST_F(PhysicsComponentsTest, LayerMatrixAndGravityApplyToTheWorld) {
    auto* b = box("box", {0, 1, 0}, {1, 1, 1}, true);
    b->setLayer(3);
    eng::Physics::IgnoreLayerCollision(3, 0);
    // Set as (3, 0) and asked as (0, 3): the order of the pair makes no difference.
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(0, 3));
    engine.StepSeconds(1);
    // A box held by the floor would stop at 0.5, so anything below 0 shows that it fell through.
    EXPECT_LT(b->transform()->position().y, 0.0f);
    eng::Physics::IgnoreLayerCollision(3, 0, false);

    auto* up = box("up", {5, 1, 0}, {1, 1, 1}, true);
    eng::Physics::setGravity({0, 9.81f, 0});
    EXPECT_EQ(eng::Physics::gravity(), Vector3(0, 9.81f, 0));
    engine.StepSeconds(1);
    EXPECT_GT(up->transform()->position().y, 4.0f);
}

TEST_F(PhysicsComponentsTest, RigidbodyGatheresChildCollidersAndLeavesThemStatic) {
    auto* parent = new GameObject("cart");
    parent->transform()->setPosition({0, 2, 0});
    auto* rb = parent->AddComponent<eng::Rigidbody>();
    // Placed in world coordinates, then parented. SetParent has to keep the world position: were
    // (1, 2, 0) taken as local, the wheel would sit 2 above the cart and the cart would not come
    // to rest at 0.25.
    auto* wheel = box("wheel", {1, 2, 0}, {0.5f, 0.5f, 0.5f});
    wheel->transform()->SetParent(parent->transform());
    // A second box opposite the wheel, so that the cart lands level instead of tipping over.
    auto* other = box("other", {-1, 2, 0}, {0.5f, 0.5f, 0.5f});
    other->transform()->SetParent(parent->transform());
    eng::Physics::SyncTransforms();  // (steps and rays do this too)
    EXPECT_EQ(wheel->GetComponent<eng::Collider>()->attachedRigidbody(), rb);
    engine.StepSeconds(2);
    // The cart has no collider of its own; its children, 0.25 from centre to underside and level
    // with it, hold it up.
    EXPECT_NEAR(parent->transform()->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(wheel->transform()->position().x, 1.0f, 0.03f);

    // Without its body the children stay where they are, as scenery.
    rb->setEnabled(false);
    EXPECT_EQ(wheel->GetComponent<eng::Collider>()->attachedRigidbody(), nullptr);
    auto* dropped = ball("dropped", {1, 2, 0}, 0.2f);
    engine.StepSeconds(2);
    // The wheel stayed at y 0.25, so its top is at 0.5, and the ball rests its radius of 0.2 above
    // that.
    EXPECT_NEAR(dropped->transform()->position().y, 0.5f + 0.2f, 0.03f);
}

TEST_F(PhysicsComponentsTest, CharacterControllerClimbsStepsStopsAtWallsAndReportsHits) {
    // The step reaches from x 2 to 6 with its top at 0.2, and the wall's face is at x 6, right
    // where the step ends.
    box("step", {4, 0.1f, 0}, {4, 0.2f, 4});
    auto* wall = box("wall", {6.5f, 2, 0}, {1, 4, 4});
    auto* g = new GameObject("runner");
    auto* cc = g->AddComponent<eng::CharacterController>();
    cc->setCenter({0, 1, 0});
    cc->setRadius(0.4f);
    cc->setSkinWidth(0.01f);
    auto* log = g->AddComponent<ContactLog>();
    EXPECT_NEAR(cc->bounds().center.y, 1.0f, 1e-5f);
    for (int i = 0; i < 200; ++i) {
        // 200 moves of 0.06 ask for 12 m, far more than the way to the wall. The small downward
        // part presses the runner onto the ground, so that it still counts as grounded after the
        // last move.
        cc->Move(Vector3(3.0f, -1.0f, 0) * 0.02f);
        engine.Step(1);
    }
    // The transform is at the runner's feet, since the capsule's centre is set 1 above it. It
    // therefore stands at the step's height, and its centre stops one radius short of the wall.
    EXPECT_NEAR(g->transform()->position().y, 0.2f, 0.02f);
    EXPECT_NEAR(g->transform()->position().x, 6.0f - 0.4f, 0.03f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(hasFlag(cc->collisionFlags(), eng::CollisionFlags::Sides));
    bool sawWall = false;
    // Floor and step are reported too, so the wall is searched for instead of being expected at a
    // fixed index.
    for (auto& h : log->controllerHits) sawWall |= h.gameObject() == wall && h.controller == cc;
    EXPECT_TRUE(sawWall);
    // Teleported by its transform, it moves on from there.
    g->transform()->setPosition({-5, 0, 0});
    cc->Move({0.1f, -0.05f, 0});
    // Move writes the transform itself, with no step needed, and starts from the new place: -5 +
    // 0.1 = -4.9.
    EXPECT_NEAR(g->transform()->position().x, -4.9f, 1e-3f);
}

TEST_F(PhysicsComponentsTest, JointsHoldARagdollChainAndFollowTheirBodies) {
    // The anchor's underside is at 6 - 0.15 = 5.85, the top of the upper box is at 5.35 + 0.5 =
    // 5.85, and the top of the lower one is at 4.8, which leaves a gap of 0.05 below the upper
    // box.
    auto* anchor = box("anchor", {0, 6, 0}, {0.3f, 0.3f, 0.3f}, true);
    anchor->GetComponent<eng::Rigidbody>()->setIsKinematic(true);
    auto* upper = box("upper", {0, 5.35f, 0}, {0.2f, 1, 0.2f}, true);
    auto* lower = box("lower", {0, 4.3f, 0}, {0.2f, 1, 0.2f}, true);
    auto* fixed = upper->AddComponent<eng::FixedJoint>();
    fixed->setAnchor({0, 0.5f, 0});
    fixed->setConnectedBody(anchor->GetComponent<eng::Rigidbody>());
    auto* limb = lower->AddComponent<eng::CharacterJoint>();
    limb->setAnchor({0, 0.5f, 0});
    limb->setConnectedBody(upper->GetComponent<eng::Rigidbody>());
    EXPECT_FALSE(limb->isBuilt());  // made at the next step
    engine.Step(1);
    EXPECT_TRUE(limb->isBuilt());
    EXPECT_EQ(limb->connectedBody(), upper->GetComponent<eng::Rigidbody>());
    // A sideways knock, so that the joints have to hold a swinging chain and not one that hangs
    // still.
    lower->GetComponent<eng::Rigidbody>()->AddForce({3, 0, 1}, eng::ForceMode::Impulse);
    engine.StepSeconds(2);
    auto* ut = upper->transform();
    auto* lt = lower->transform();
    EXPECT_LT(glm::distance(ut->TransformPoint({0, 0.5f, 0}), Vector3(0, 5.85f, 0)), 0.03f);
    // The pivot is at y 4.8. That is 0.5 above the lower box's centre and 0.55 below the upper
    // one's, and the two points must stay together while the chain swings.
    EXPECT_LT(glm::distance(lt->TransformPoint({0, 0.5f, 0}), ut->TransformPoint({0, -0.55f, 0})), 0.03f);

    // The anchor moved by its transform takes the chain along.
    anchor->transform()->setPosition({2, 6, 0});
    engine.StepSeconds(2);
    EXPECT_LT(glm::distance(ut->TransformPoint({0, 0.5f, 0}), Vector3(2, 5.85f, 0)), 0.05f);
    // Disabling the connected body drops the joint; enabling it again remakes it.
    upper->GetComponent<eng::Rigidbody>()->setEnabled(false);
    engine.Step(1);
    EXPECT_FALSE(limb->isBuilt());
    upper->GetComponent<eng::Rigidbody>()->setEnabled(true);
    engine.Step(1);
    EXPECT_TRUE(limb->isBuilt());
}

TEST_F(PhysicsComponentsTest, DataFilesCarryEveryPhysicsComponent) {
    // The tree names every collider, joint and body type at least once, so a type or key that the
    // loader doesn't know makes BuildNode fail.
    eng::Json node = eng::Json::parse(R"({
      "name": "rig", "position": [0, 3, 0],
      "components": [
        {"type": "Rigidbody", "mass": 2.5, "drag": 0.5, "angularDrag": 0.1, "useGravity": false, "isKinematic": false,
         "constraints": 112},
        {"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.3, "height": 1.2, "direction": 1, "isTrigger": false}
      ],
      "children": [
        {"name": "arm", "position": [1, 0, 0], "components": [
          {"type": "Rigidbody"},
          {"type": "BoxCollider", "size": [0.5, 0.2, 0.2], "center": [0.25, 0, 0]},
          {"type": "CharacterJoint", "connectedBody": {"ref": ""}, "anchor": [-0.5, 0, 0], "axis": [1, 0, 0],
           "swingAxis": [0, 1, 0], "lowTwistLimit": -30, "highTwistLimit": 30, "swing1Limit": 20, "swing2Limit": 10}]},
        {"name": "door", "position": [3, 0, 0], "components": [
          {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.2},
          {"type": "HingeJoint", "axis": [0, 1, 0], "useLimits": true, "limits": {"min": -90, "max": 0},
           "useMotor": true, "motor": {"targetVelocity": 45, "force": 10}, "enableCollision": true}]},
        {"name": "link", "position": [5, 0, 0], "components": [
          {"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "PointToPointJoint"}, {"type": "FixedJoint"}]},
        {"name": "ramp", "components": [
          {"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 2, 1]}]},
        {"name": "walker", "components": [
          {"type": "CharacterController", "center": [0, 1, 0], "radius": 0.4, "height": 1.8, "slopeLimit": 50,
           "stepOffset": 0.25, "skinWidth": 0.05}]}
      ]
    })");
    GameObject* rig = eng::ObjectBuilder::BuildNode(node, "rig.prefab.json", nullptr);
    ASSERT_TRUE(rig);
    auto* rb = rig->GetComponent<eng::Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
    EXPECT_FALSE(rb->useGravity());
    // The data has no key of this name; the answer comes from the "constraints" value.
    EXPECT_TRUE(rb->freezeRotation());
    auto* cap = rig->GetComponent<eng::CapsuleCollider>();
    EXPECT_FLOAT_EQ(cap->height(), 1.2f);
    auto* joint = rig->transform()->Find("arm")->gameObject()->GetComponent<eng::CharacterJoint>();
    // The reference must come out as the rig's own body, although the joint sits on its child.
    EXPECT_EQ(joint->connectedBody(), rb);
    EXPECT_FLOAT_EQ(joint->lowTwistLimit(), -30);
    auto* hinge = rig->transform()->Find("door")->gameObject()->GetComponent<eng::HingeJoint>();
    EXPECT_FLOAT_EQ(hinge->limits().min, -90);
    EXPECT_FLOAT_EQ(hinge->motor().force, 10);
    auto* walker = rig->transform()->Find("walker")->gameObject()->GetComponent<eng::CharacterController>();
    EXPECT_FLOAT_EQ(walker->stepOffset(), 0.25f);
    auto* ramp = rig->transform()->Find("ramp")->gameObject()->GetComponent<eng::MeshCollider>();
    // triangles() holds indices, so a single triangle gives 3.
    EXPECT_EQ(ramp->triangles().size(), 3u);
    engine.Step(2);
    EXPECT_TRUE(joint->isBuilt());
    EXPECT_TRUE(hinge->isBuilt());

    // A copy of the live tree keeps the settings.
    GameObject* copy = eng::Instantiate(*rig);
    EXPECT_FLOAT_EQ(copy->GetComponent<eng::Rigidbody>()->drag(), 0.5f);
    // The copied joint must point to the copy's body. Still pointing to the original's, it would
    // tie the two rigs together.
    EXPECT_EQ(copy->transform()->Find("arm")->gameObject()->GetComponent<eng::CharacterJoint>()->connectedBody(),
              copy->GetComponent<eng::Rigidbody>());

    // A misspelt key is an error naming it.
    eng::Json bad = eng::Json::parse(R"({"name": "x", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})");
    try {
        eng::ObjectBuilder::BuildNode(bad, "bad.prefab.json", nullptr);
        // Reached only if BuildNode doesn't throw; without it a loader that ignores unknown keys
        // would pass.
        ADD_FAILURE() << "no error";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("sise"), std::string::npos) << e.what();
    }
}

TEST_F(PhysicsComponentsTest, BadSettingsAreReportedAndLeaveTheColliderOut) {
    eng::LogCapture log;
    auto* g = new GameObject("flat");
    auto* c = g->AddComponent<eng::BoxCollider>();
    // A box with no height is refused with a log line and not an exception, and the collider goes
    // on with the shape it had.
    c->setSize({1, 0, 1});
    auto* s = g->AddComponent<eng::SphereCollider>();
    s->setRadius(-1);
    EXPECT_TRUE(log.contains("BoxCollider on flat keeps its old shape"));
    EXPECT_TRUE(log.contains("size"));
    EXPECT_TRUE(log.contains("SphereCollider on flat keeps its old shape"));
    auto* mesh = (new GameObject("broken"))->AddComponent<eng::MeshCollider>();
    EXPECT_TRUE(log.contains("MeshCollider on broken is left out of physics: collider: shape: mesh has no triangles"));
    // Given a good mesh, it joins.
    mesh->transform()->setPosition({0, 1, 0});
    // The order 0, 2, 1 turns the triangle's face upward, towards the ray. The ray's x and z add
    // up to 0.4, less than 1, so it passes inside the triangle.
    mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0.2f, 3, 0.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
    auto* rb = g->AddComponent<eng::Rigidbody>();
    rb->setMass(0);
    EXPECT_TRUE(log.contains("Rigidbody.mass of flat = 0.000000 refused"));
    // The refused 0 leaves the mass it had before.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
}

TEST_F(PhysicsComponentsTest, WorldsBelongToScenesAndKeptObjectsMoveAlong) {
    auto* module = eng::PhysicsModule::Current();
    auto* kept = ball("kept", {0, 3, 0}, 0.5f);
    eng::DontDestroyOnLoad(kept);
    engine.Step(1);
    eng::Scene* first = engine.activeScene();
    ASSERT_NE(module->findWorld(first), nullptr);
    EXPECT_EQ(module->findWorld(engine.persistentScene()), nullptr);  // kept objects live in the active world

    engine.NewScene("second");
    EXPECT_EQ(module->findWorld(first), nullptr);
    // The old world is gone and the ball has not joined the new one yet; code that runs between a
    // scene change and the next step has to expect this.
    EXPECT_FALSE(kept->GetComponent<eng::Rigidbody>()->inWorld());  // until the next step
    box("ground", {0, -0.5f, 0}, {10, 1, 10});
    engine.StepSeconds(2);
    EXPECT_TRUE(kept->GetComponent<eng::Rigidbody>()->inWorld());
    EXPECT_NEAR(kept->transform()->position().y, 0.5f, 0.02f);  // on the new scene's ground
}

TEST_F(PhysicsComponentsTest, ContactsArriveAfterThePhysicsStepAndBeforeUpdate) {
    // The underside is 0.1 above the floor, a fall of about 0.14 s, so the landing comes well
    // within the 20 frames (0.4 s).
    auto* b = box("box", {0, 0.6f, 0}, {1, 1, 1}, true);
    auto* order = b->AddComponent<OrderLog>();
    engine.Step(20);
    auto first = std::find(order->calls.begin(), order->calls.end(), "OnCollisionEnter");
    ASSERT_NE(first, order->calls.end());
    // This check and the one on first + 1 make sure that there is a neighbour to read on either
    // side.
    ASSERT_NE(first, order->calls.begin());
    EXPECT_EQ(*(first - 1), "FixedUpdate");
    ASSERT_NE(first + 1, order->calls.end());
    EXPECT_EQ(*(first + 1), "Update");
}

TEST_F(PhysicsComponentsTest, SwitchesOnALiveBodyTakeEffect) {
    // A hanging kinematic piece is released, the way falling platforms drop.
    auto* piece = box("piece", {0, 3, 0}, {1, 1, 1}, true);
    auto* rb = piece->GetComponent<eng::Rigidbody>();
    rb->setIsKinematic(true);
    engine.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(piece->transform()->position().y, 3.0f);
    rb->setIsKinematic(false);
    engine.StepSeconds(2);
    EXPECT_NEAR(piece->transform()->position().y, 0.5f, 0.02f);

    // Its collider turned trigger: the contact ends at once, it drops through the
    // floor and says so as a trigger.
    floor->AddComponent<ContactLog>();
    piece->GetComponent<eng::BoxCollider>()->setIsTrigger(true);
    // The log was added after the landing, so it has no enter line and the exit comes first. No
    // step was run, so it was sent from inside setIsTrigger.
    EXPECT_EQ(linesOf("floor."), std::vector<std::string>{"floor.CollisionExit:piece"});
    engine.StepSeconds(0.5f);
    EXPECT_LT(piece->transform()->position().y, 0.0f);
    auto lines = linesOf("floor.");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "floor.TriggerEnter:piece");

    // Stopped and frozen in the air without gravity.
    rb->setUseGravity(false);
    // Taking gravity away doesn't stop a body that is already falling, so both velocities are
    // cleared as well.
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
    float y = piece->transform()->position().y;
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(piece->transform()->position().y, y, 1e-4f);
    rb->AddForce({0, 10, 0}, eng::ForceMode::VelocityChange);
    // Read with no step in between: the velocity change must show at once.
    EXPECT_NEAR(rb->velocity().y, 10.0f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, DebugOutlinesGoToTheInstalledDrawerOnly) {
    auto* module = eng::PhysicsModule::Current();
    // The floor has to be in the world before there is anything to outline.
    engine.Step(1);
    LineCounter counter;
    module->setDebugDraw(&counter);
    module->Render();
    EXPECT_GT(counter.lines, 11);  // at least the floor's twelve edges
    // The counter lives on the stack and the module was given its address, so it is taken out
    // again before the test ends.
    module->setDebugDraw(nullptr);
    int before = counter.lines;
    engine.Step(1);
    EXPECT_EQ(counter.lines, before);
    // Shown colliders go to the engine's debug lines, but a headless engine has none to draw.
    eng::DebugDraw::Clear();
    module->setShowColliders(true);
    module->Render();
    EXPECT_TRUE(eng::DebugDraw::lines().empty());
}

TEST_F(PhysicsComponentsTest, MeshColliderTakesTheTrianglesOfAMeshAsset) {
    auto mesh = std::make_shared<eng::Mesh>("ramp");
    // A slope 2 wide and 2 deep that rises from y 0 at z 0 to y 1 at z 2, so its height is half of
    // z. The two triangles share the diagonal and are put in separate sub-meshes.
    mesh->setVertices({{0, 0, 0}, {2, 0, 0}, {2, 1, 2}, {0, 1, 2}});
    mesh->setSubMeshCount(2);
    mesh->setTriangles({0, 2, 1}, 0);
    mesh->setTriangles({0, 3, 2}, 1);
    auto* g = new GameObject("ramp");
    g->transform()->setPosition({10, 0, 0});
    auto* c = g->AddComponent<eng::MeshCollider>();
    c->setSharedMesh(mesh);
    // Both sub-meshes are joined into one collision mesh.
    EXPECT_EQ(c->mesh()->triangleCount(), 2u);
    eng::Bounds b = c->bounds();
    // Bounds are in world space: x runs from 10 to 12, so the centre is at 11.
    EXPECT_NEAR(b.center.x, 11.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({10.5f, 5, 1.5f}, {0, -1, 0}, hit));  // over the second sub-mesh
    EXPECT_EQ(hit.collider, c);
    // In the mesh's own space the ray is at x 0.5 and z 1.5, where the height is 1.5 / 2 = 0.75.
    EXPECT_NEAR(hit.point.y, 0.75f, 1e-3f);
    // The new variable hides the fixture's ball() even in its own initialiser, so the call needs
    // this->.
    auto* ball = this->ball("ball", {11, 3, 1}, 0.2f);
    engine.StepSeconds(0.6f);
    EXPECT_GT(ball->transform()->position().y, 0.3f);  // caught by the ramp, not the floor
}

// A plain TEST, because the fixture would install the module.
TEST(PhysicsWithoutModuleTest, ComponentsSayWhatIsMissing) {
    eng::Engine engine;
    eng::LogCapture log;
    auto* g = new GameObject("lonely");
    g->AddComponent<eng::Rigidbody>();
    g->AddComponent<eng::BoxCollider>();
    engine.Step(2);
    // One message for two components and two steps, so the log isn't flooded.
    EXPECT_EQ(log.count("no physics module (PhysicsModule::Install)"), 1u);
    EXPECT_FALSE(g->GetComponent<eng::Rigidbody>()->inWorld());
    // Without a module a ray finds nothing and returns false; it doesn't throw.
    EXPECT_FALSE(eng::Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

}  // namespace
