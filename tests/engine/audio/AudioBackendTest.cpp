#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SpatialAudio.h"

namespace {

std::shared_ptr<eng::AudioData> Silence(double seconds, int rate = 1000) {
    auto d = std::make_shared<eng::AudioData>();
    d->frequency = rate;
    d->channels = 1;
    d->samples.assign(static_cast<size_t>(seconds * rate), 0);
    return d;
}

// Both backends keep one clock: what the null backend reports is what the device plays.
class BackendClockTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "null") {
            backend = std::make_unique<eng::NullAudioBackend>();
        } else {
            setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real device from a test
            backend = eng::SdlMixerBackend::Open();
            if (!backend) GTEST_SKIP() << "no audio device (dummy driver missing)";
        }
    }
    std::unique_ptr<eng::AudioBackend> backend;
};

TEST_P(BackendClockTest, VoicePlaysForItsLengthThenEnds) {
    auto clip = Silence(0.5);
    eng::VoiceId v = backend->Start(clip, {}, 0);
    ASSERT_NE(v, 0u);
    for (int frame = 0; frame < 29; ++frame) backend->Advance(1.0 / 60);
    EXPECT_TRUE(backend->IsAlive(v));
    EXPECT_NEAR(backend->Position(v), 29.0 / 60, 1e-9);
    backend->Advance(1.0 / 60);  // 30 frames = 0.5 s
    EXPECT_FALSE(backend->IsAlive(v));
    EXPECT_EQ(backend->aliveCount(), 0u);
}

TEST_P(BackendClockTest, LoopPitchPauseAndSeek) {
    auto clip = Silence(1.0);
    eng::VoiceId loop = backend->Start(clip, {.loop = true}, 0);
    eng::VoiceId fast = backend->Start(clip, {.pitch = 2}, 0);
    eng::VoiceId paused = backend->Start(clip, {}, 0.25);
    backend->SetPaused(paused, true);
    backend->Advance(0.75);
    EXPECT_NEAR(backend->Position(loop), 0.75, 1e-9);
    EXPECT_FALSE(backend->IsAlive(fast));  // 1 s at double rate lasts 0.5 s
    EXPECT_TRUE(backend->IsPaused(paused));
    EXPECT_NEAR(backend->Position(paused), 0.25, 1e-9);
    backend->Advance(0.5);
    EXPECT_NEAR(backend->Position(loop), 0.25, 1e-9);  // wrapped past the end
    backend->SetPaused(paused, false);
    backend->Seek(paused, 0.9);
    backend->Advance(0.05);
    EXPECT_NEAR(backend->Position(paused), 0.95, 1e-9);
    backend->Seek(paused, 5);  // past the end of a voice that does not loop: over
    EXPECT_FALSE(backend->IsAlive(paused));
    backend->Stop(loop);
    EXPECT_FALSE(backend->IsAlive(loop));
    EXPECT_EQ(backend->Position(loop), 0.0);
}

TEST_P(BackendClockTest, RefusesWhatCannotPlay) {
    EXPECT_EQ(backend->Start(nullptr, {}, 0), 0u);
    EXPECT_EQ(backend->Start(Silence(0.2), {}, 0.2), 0u);            // starts at its end
    eng::VoiceId v = backend->Start(Silence(0.2), {.pitch = 0}, 0);  // rate 0 is raised to the minimum
    backend->Advance(100);
    EXPECT_FALSE(backend->IsAlive(v));
    backend->Stop(12345);  // unknown voices are ignored
    backend->SetPaused(12345, true);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendClockTest, ::testing::Values("null", "sdl_mixer"));

TEST(SpatialAudioTest, GainAndPanFromListener) {
    struct Case {
        eng::SpatialParams p;
        glm::vec3 source;
        float gain, pan;
    };
    const glm::vec3 ear{0, 0, 0}, right{1, 0, 0};
    const Case cases[] = {
        {{.spatialBlend = 0}, {50, 0, 0}, 1, 0},     // plain sound ignores position
        {{.spatialBlend = 1}, {0, 0, 0.5f}, 1, 0},   // inside the minimum distance
        {{.spatialBlend = 1}, {4, 0, 0}, 0.25f, 1},  // 1/d, hard right
        {{.spatialBlend = 1}, {-2, 0, 0}, 0.5f, -1},
        {{.spatialBlend = 0.5f}, {4, 0, 0}, 0.625f, 0.5f},               // half way to positional
        {{.spatialBlend = 1, .maxDistance = 10}, {0, 0, 100}, 0.1f, 0},  // held past the maximum
        {{.spatialBlend = 1, .maxDistance = 11, .rolloff = eng::AudioRolloff::Linear}, {0, 0, 6}, 0.5f, 0},
        {{.spatialBlend = 1, .maxDistance = 11, .rolloff = eng::AudioRolloff::Linear}, {0, 0, 20}, 0, 0},
    };
    for (const Case& c : cases) {
        eng::SpatialResult r = eng::SpatialAudio::Compute(c.p, ear, right, c.source);
        EXPECT_NEAR(r.gain, c.gain, 1e-5) << c.source.x << "," << c.source.z;
        EXPECT_NEAR(r.pan, c.pan, 1e-5) << c.source.x << "," << c.source.z;
    }
    // The mute trick of moving the sound objects far away leaves almost nothing.
    eng::SpatialResult far = eng::SpatialAudio::Compute({.spatialBlend = 1}, ear, right, {100, 100, 100});
    EXPECT_LT(far.gain, 0.01f);
}

}  // namespace
