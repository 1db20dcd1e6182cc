/*
 * Runs particle systems in a headless engine and checks emission counts, the play state,
 * simulation space, gravity and the reach of Play and Stop into children. Some tests call Simulate
 * directly for exact time steps, while others step the engine so that the system is updated as
 * part of a frame. Most systems come from make, which hands them over stopped, so settings can be
 * changed before Play.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using rendertest::RenderFixture;

class ParticleSystemTest : public RenderFixture {
protected:
    // Adding the component starts it at once, so it is stopped again unless the caller wants that.
    // The argument does not touch the component's own playOnAwake field; a test that needs it off
    // must clear it too.
    eng::ParticleSystem* make(bool playOnAwake = false) {
        auto* g = new eng::GameObject("Effect");
        auto* ps = g->AddComponent<eng::ParticleSystem>();
        if (!playOnAwake) ps->Stop();
        ps->startSpeed = 1;
        return ps;
    }
};

// Steady rate plus bursts, counted over whole cycles of a looping system.
TEST_F(ParticleSystemTest, RateAndBurstsEmitTheRightCounts) {
    struct Case {
        float rate;
        std::vector<eng::ParticleBurst> bursts;
        bool loop;
        float seconds;
        size_t expected;
    };
    const Case cases[] = {
        {10, {}, true, 1.0f, 10},
        {0, {{0.0f, 5}, {0.5f, 3}}, true, 1.0f, 8},
        {0, {{0.0f, 5}, {0.5f, 3}}, true, 2.0f, 16},  // both again in the second cycle
        {0, {{0.0f, 5}}, false, 3.0f, 5},            // one cycle only
        {10, {}, false, 3.0f, 10},                     // emission ends with the cycle
    };
    for (const auto& c : cases) {
        auto* ps = make();
        ps->duration = 1.0f;
        // Far longer than any case runs, so no particle dies and the live count equals the number
        // emitted.
        ps->startLifetime = 100;
        ps->emissionRate = c.rate;
        ps->bursts = c.bursts;
        ps->loop = c.loop;
        ps->Play();
        // Adding 0.5 rounds to the nearest whole step, so a quotient just under 50 still gives 50
        // steps of 0.02 s for one second.
        for (int i = 0; i < static_cast<int>(c.seconds / 0.02f + 0.5f); ++i) ps->Simulate(0.02f);
        EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " bursts " << c.bursts.size() << " loop " << c.loop;
        eng::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, PlayStopClearAndTheEndOfAOneShot) {
    auto* ps = make();
    EXPECT_FALSE(ps->isPlaying());
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.3f;
    ps->emissionRate = 0;
    ps->bursts = {{0.0f, 20}};
    ps->Play();
    engine.Step(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 20u);
    // 30 frames of 0.02 s are 0.6 s, beyond both the 0.5 s cycle and the 0.3 s life of the burst
    // at time zero.
    engine.Step(30);  // past the cycle and the particles' lifetime
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0u);

    ps->loop = true;
    // Long enough that none of the particles can expire in the five frames after Stop, which would
    // spoil the comparison of counts.
    ps->startLifetime = 10;
    ps->Play();
    engine.Step(1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    size_t n = ps->particleCount();
    EXPECT_GT(n, 0u);
    engine.Step(5);
    EXPECT_EQ(ps->particleCount(), n) << "stopping ends emission, not the particles";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, SpaceDecidesWhetherParticlesMoveWithTheEmitter) {
    for (auto space : {eng::ParticleSystemSimulationSpace::Local, eng::ParticleSystemSimulationSpace::World}) {
        auto* ps = make();
        ps->simulationSpace = space;
        // With no speed and no radius the particle is born exactly at the emitter and stays there,
        // so the bounds centre shows its position alone.
        ps->startSpeed = 0;
        ps->shapeRadius = 0;
        ps->emissionRate = 0;
        ps->startLifetime = 10;
        ps->Play();
        ps->Emit(1);
        // Moved after the particle was emitted at the origin: in local space it is carried along
        // to x = 5, in world space it stays at 0.
        ps->transform()->setPosition({5, 0, 0});
        engine.Step(1);
        float x = ps->worldBounds().center.x;
        EXPECT_NEAR(x, space == eng::ParticleSystemSimulationSpace::Local ? 5.0f : 0.0f, 1e-4f);
        eng::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, GravityAndStartValues) {
    auto* ps = make();
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->gravityModifier = 1;
    ps->startColor = {1, 0, 0, 1};
    ps->startSize = 0.25f;
    ps->emissionRate = 0;
    ps->Play();
    ps->Emit(1);
    for (int i = 0; i < 50; ++i) ps->Simulate(0.02f);
    const auto& p = ps->particles().at(0);
    // Half of 9.81 is 4.905. Integrating in 0.02 s steps can differ from the exact curve by about
    // 9.81 * 0.02 / 2 = 0.1, which the tolerance allows for.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.15f);  // about g t^2 / 2 after one second
    EXPECT_EQ(p.color, (eng::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(p.size, 0.25f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeAlsoPlaysAfterReactivation) {
    auto* ps = make(true);
    EXPECT_TRUE(ps->isPlaying());
    ps->gameObject()->SetActive(false);
    // Stopped while inactive, so that playing afterwards can only come from the reactivation and
    // not from a state that was kept.
    ps->Stop();
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());

    auto* still = make(false);
    still->playOnAwake = false;
    still->gameObject()->SetActive(false);
    still->gameObject()->SetActive(true);
    EXPECT_FALSE(still->isPlaying());
}

TEST_F(ParticleSystemTest, PlayReachesChildSystems) {
    auto* parent = make();
    auto* child = make();
    child->transform()->SetParent(parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false stops the parent alone; the call without an argument below takes the children
    // with it.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
}

}  // namespace
