/*
 * Checks when renderers gain and lose visibility as cameras, layer masks, enabled flags and
 * positions change. Probe components on the test objects append each callback to one shared list;
 * the tests build a small scene, step the engine and compare what came of it. A callback is
 * expected on a change of state, not once per frame, so the list is emptied after it has been
 * checked and an unchanged scene must add nothing.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

std::vector<std::string> g_events;

class VisibilityProbe : public eng::Component {
    ENG_OBJECT(VisibilityProbe, eng::Component)
    void OnBecameVisible() override { g_events.push_back(gameObject()->name() + " visible"); }
    void OnBecameInvisible() override { g_events.push_back(gameObject()->name() + " invisible"); }
};

// Destroys its own object as soon as it is no longer seen, as scenery pieces do.
class DestroyWhenUnseen : public eng::Component {
    ENG_OBJECT(DestroyWhenUnseen, eng::Component)
    void OnBecameInvisible() override { eng::Destroy(gameObject()); }
};

}  // namespace

ENG_REGISTER(VisibilityProbe) {}
ENG_REGISTER(DestroyWhenUnseen) {}

namespace {

using rendertest::RenderFixture;

class VisibilityTest : public RenderFixture {
protected:
    // The list is global and outlives a test, so entries left by an earlier one would break the
    // exact comparisons.
    void SetUp() override { g_events.clear(); }
};

TEST_F(VisibilityTest, CallbacksFollowTheFrustumOfEveryCamera) {
    camera("Main", {0, 0, 0});
    auto* far = camera("Side", {100, 0, 0});
    far->enabled();
    auto* a = box("A", {0, 0, 10});
    a->AddComponent<VisibilityProbe>();
    auto* b = box("B", {0, 0, -10});  // behind the main camera
    b->AddComponent<VisibilityProbe>();
    engine.Step(1);
    EXPECT_EQ(g_events, std::vector<std::string>{"A visible"});

    g_events.clear();
    a->transform()->setPosition({0, 0, -20});  // out of view
    // B lands 5 units in front of the side camera; being seen by one camera is enough.
    b->transform()->setPosition({100, 0, 5});  // into the second camera's view
    engine.Step(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A invisible", "B visible"}));

    g_events.clear();
    engine.Step(3);  // no change, no calls
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(b->GetComponent<eng::MeshRenderer>()->isVisible());
    EXPECT_FALSE(a->GetComponent<eng::MeshRenderer>()->isVisible());
}

TEST_F(VisibilityTest, CullingMaskAndDisabledRenderersAndCameras) {
    auto* cam = camera("Main", {0, 0, 0});
    auto* a = box("A", {0, 0, 10});
    a->AddComponent<VisibilityProbe>();
    a->setLayer(5);
    // Clears bit 5 and leaves the other layers set. The box stands straight ahead, so the mask
    // alone keeps it unseen.
    cam->cullingMask = ~(1 << 5);
    engine.Step(1);
    EXPECT_TRUE(g_events.empty()) << "layer 5 is masked out";

    cam->cullingMask = -1;
    engine.Step(1);
    EXPECT_EQ(g_events, std::vector<std::string>{"A visible"});

    g_events.clear();
    a->GetComponent<eng::MeshRenderer>()->setEnabled(false);
    engine.Step(1);
    EXPECT_EQ(g_events, std::vector<std::string>{"A invisible"});

    g_events.clear();
    a->GetComponent<eng::MeshRenderer>()->setEnabled(true);
    engine.Step(1);
    EXPECT_EQ(g_events, std::vector<std::string>{"A visible"});

    g_events.clear();
    cam->setEnabled(false);  // no camera at all: nothing is seen
    engine.Step(1);
    EXPECT_EQ(g_events, std::vector<std::string>{"A invisible"});
}

TEST_F(VisibilityTest, AnObjectMayDestroyItselfWhenItLeavesTheView) {
    camera("Main", {0, 0, 0});
    auto* a = box("Piece", {0, 0, 10});
    a->AddComponent<DestroyWhenUnseen>();
    // The raw pointer cannot tell whether the object still exists, so the last check goes through
    // this reference, which turns false after the destruction.
    eng::Ref<eng::GameObject> ref(a);
    engine.Step(2);
    ASSERT_TRUE(ref);
    a->transform()->setPosition({0, 0, -50});
    engine.Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(VisibilityTest, ParticlesAreSeenWhereTheyFly) {
    camera("Main", {0, 0, 0});
    auto* g = new eng::GameObject("Sparks");
    g->AddComponent<VisibilityProbe>();
    g->transform()->setPosition({0, 0, -5});  // behind the camera, shooting forward
    auto* ps = g->AddComponent<eng::ParticleSystem>();
    // From z -5 at 10 units per second, the particles are still behind the camera after one step,
    // cross its plane after half a second and reach z 5 after one. Zero radius and angle keep them
    // on a straight line.
    ps->startSpeed = 10;
    ps->shapeRadius = 0;
    ps->shapeAngle = 0;
    ps->startSize = 0.2f;
    engine.Step(1);
    EXPECT_TRUE(g_events.empty());
    engine.Step(50);  // one second: the first particles are 10 m ahead
    EXPECT_EQ(g_events, std::vector<std::string>{"Sparks visible"});
}

}  // namespace
