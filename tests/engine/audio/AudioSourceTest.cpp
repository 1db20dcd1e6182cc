/*
 * Drives AudioSource components through a headless engine with a fixed frame time, so that playing
 * positions can be worked out in frames. The fixture installs the audio module, Source builds an
 * object with its fields set before it wakes, and the tests then step the engine and read the
 * state back. Starting, looping, pausing, ending and gain are covered this way. A separate test
 * loads clips through Resources from a temporary asset root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/Roots.h"

namespace {

// At 1000 samples a second the sample count is the length in milliseconds. The samples are silent,
// since the tests look at time and gain, not at sound.
std::shared_ptr<eng::AudioClip> Clip(const char* name, double seconds) {
    eng::AudioData d;
    d.frequency = 1000;
    d.samples.assign(static_cast<size_t>(seconds * 1000), 0);
    return eng::AudioClip::Create(name, std::move(d));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs after the members are initialised, so the engine already exists here even though it is
    // declared further down.
    AudioSourceTest() { audio = eng::AudioModule::Install(engine); }

    eng::AudioSource* Source(const char* name, std::shared_ptr<eng::AudioClip> clip, bool playOnAwake = false) {
        auto* g = new eng::GameObject(name);
        g->SetActive(false);  // fields first, then Awake and OnEnable
        auto* s = g->AddComponent<eng::AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = playOnAwake;
        g->SetActive(true);
        return s;
    }

    eng::Engine engine{eng::EngineConfig{.headless = true, .headlessFrameTime = 1.0f / 60}};
    eng::AudioModule* audio;
};

TEST_F(AudioSourceTest, HeadlessSourcePlaysForItsClipLengthThenStops) {
    eng::AudioSource* s = Source("Effect_jump", Clip("jump", 0.5), true);
    EXPECT_TRUE(s->isPlaying());  // play on awake
    int framesPlaying = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        if (s->isPlaying()) ++framesPlaying;
    }
    // The state is read after each step, so the 30th frame, in which the clip ends, is not
    // counted.
    EXPECT_EQ(framesPlaying, 29);  // ends at the end of the 30th frame: 30 / 60 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio->playingSources().empty());
    EXPECT_EQ(s->time(), 0.0f);

    // Play again from the beginning, also while already playing.
    s->Play();
    engine.Step(20);
    // Without a rewind the clip would have 10 frames left after the first 20, and the check 29
    // frames later would fail.
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    engine.Step(29);
    EXPECT_TRUE(s->isPlaying());
    engine.Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopPauseStopAndTime) {
    eng::AudioSource* music = Source("Music_Menu", Clip("menu", 1.0));
    music->loop = true;
    EXPECT_FALSE(music->isPlaying());  // no play on awake
    music->setTime(0.5f);              // start offset before playing
    music->Play();
    // From 0.5 s, one second more makes 1.5 s, which wraps to 0.5 in a clip of 1 s.
    engine.StepSeconds(1.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 1e-3);

    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->isPaused());
    engine.StepSeconds(2.0f);
    EXPECT_NEAR(music->time(), 0.5f, 1e-3);
    music->UnPause();  // goes on where it stopped
    engine.StepSeconds(0.25f);
    EXPECT_NEAR(music->time(), 0.75f, 1e-3);
    music->Pause();
    // Paused at 0.75 s, it would reach 1.0 and wrap to 0 if Play merely resumed; 0.25 shows the
    // restart.
    music->Play();  // a paused source played again starts from the beginning
    engine.StepSeconds(0.25f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.25f, 1e-3);

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);

    // The game's pause (time scale 0) does not stop sounds.
    music->Play();
    eng::Time::setTimeScale(0);
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(music->time(), 0.5f, 1e-3);
    // The time scale is set through a static call and outlasts this source, so it is put back for
    // whatever runs next.
    eng::Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, EndsWithItsObjectAndWithAClipChange) {
    // Five seconds is far more than the few frames stepped here, so neither clip can simply run
    // out and hide a missing stop.
    eng::AudioSource* a = Source("a", Clip("a", 5), true);
    eng::AudioSource* b = Source("b", Clip("b", 5), true);
    EXPECT_EQ(audio->playingSources().size(), 2u);
    // Deactivating takes effect at once, with no step in between. The clip change and the
    // destroyed object are checked after a step.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    b->clip = Clip("c", 5);
    engine.Step();
    EXPECT_FALSE(b->isPlaying());
    b->Play();
    eng::Destroy(b->gameObject());
    engine.Step();
    // Asks the backend itself, so a voice left running without its source would be noticed.
    EXPECT_EQ(audio->backend().aliveCount(), 0u);
}

TEST_F(AudioSourceTest, GainFromVolumeMasterAndListener) {
    eng::AudioSource* s = Source("s", Clip("s", 5));
    s->volume = 0.5f;
    // SettingsFor works out the gain from the source's present fields; this source is never
    // played.
    EXPECT_FLOAT_EQ(audio->SettingsFor(*s).gain, 0.5f);
    audio->setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->SettingsFor(*s).gain, 0.25f);
    audio->setMasterMute(true);
    EXPECT_FLOAT_EQ(audio->SettingsFor(*s).gain, 0.0f);
    audio->setMasterMute(false);
    audio->setMasterVolume(1);

    // Positional: heard from the camera's listener.
    s->spatialBlend = 1;
    auto* cam = new eng::GameObject("Camera");
    cam->AddComponent<eng::AudioListener>();
    // The listener is away from the origin on purpose: the distance is 14 - 10 = 4, giving a gain
    // of 1/4 on top of the volume of 0.5. Measured from the origin it would be 14.
    cam->transform()->setPosition({10, 0, 0});
    s->transform()->setPosition({14, 0, 0});
    eng::VoiceSettings v = audio->SettingsFor(*s);
    EXPECT_NEAR(v.gain, 0.5f * 0.25f, 1e-5);
    EXPECT_NEAR(v.pan, 1.0f, 1e-5);
    cam->transform()->setEulerAngles({0, 180, 0});  // turned round: the sound is on the left
    EXPECT_NEAR(audio->SettingsFor(*s).pan, -1.0f, 1e-5);
}

TEST(AudioClipTest, LoadsFromResourcesAndNamesABadFile) {
    auto root = std::filesystem::temp_directory_path() / "td_audio_clip_test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources/Audio");
    eng::AudioData d;
    d.frequency = 8000;
    d.samples.assign(2000, 0);
    auto wav = eng::AudioDecoder::EncodeWav(d);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(root / "Resources/Audio/step.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(root / "Resources/Audio/broken.ogg") << "not a sound";
    std::filesystem::copy(std::filesystem::path(TD_SOURCE_ROOT) / "tests/engine/audio/data/tone-half-second.ogg",
                          root / "Resources/Audio/tone.ogg");
    auto previous = eng::Paths::assetRoot();
    eng::Paths::setAssetRoot(root);
    {
        eng::Engine engine;
        auto step = eng::Resources::Load<eng::AudioClip>("Audio/step");
        ASSERT_TRUE(step);
        // 2000 samples at 8000 a second.
        EXPECT_FLOAT_EQ(step->length(), 0.25f);
        EXPECT_EQ(step->name(), "step");
        auto tone = eng::Resources::Load<eng::AudioClip>("Audio/tone");
        ASSERT_TRUE(tone);
        EXPECT_NEAR(tone->length(), 0.5f, 0.01f);

        eng::LogCapture log;
        // A file that cannot be decoded gives a null clip and a log entry with its name, instead
        // of an exception reaching the caller.
        EXPECT_FALSE(eng::Resources::Load<eng::AudioClip>("Audio/broken"));
        EXPECT_TRUE(log.contains("broken.ogg"));
        EXPECT_FALSE(eng::Resources::Load<eng::AudioClip>("Audio/missing"));
    }
    // The engine above is gone by now, so the asset root changes back and the files are deleted
    // with no engine using them.
    eng::Paths::setAssetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
