/*
 * Opens level scenes and checks which sounds the audio facade has playing. Scene music starts with
 * the scene, while effects are registered two seconds later, so tests that need effects step that
 * long first. Game events are called on the facade, and the result is read back from the engine's
 * audio module by object name. Settings such as the chosen level, the character, the mute and the
 * device tier are put in place before the scene opens.
 */
#include <functional>

#include "engine/Log.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "level/audio/AudioManager.h"
#include "level/replay/ReplayController.h"
#include "tests/level/LevelFixture.h"

namespace {

class AudioManagerTest : public LevelTest {
protected:
    AudioManager* audio() { return AudioManager::Instance(); }
    // Null means that no object of that name exists or that it has no audio source. The tests use
    // this to tell an unregistered sound from a silent one.
    eng::AudioSource* source(const std::string& name) {
        eng::GameObject* g = run().Find(name);
        return g ? g->GetComponent<eng::AudioSource>() : nullptr;
    }
    // Names come in the order the audio module lists them, and the tests compare that order too.
    std::vector<std::string> playing() {
        std::vector<std::string> out;
        for (eng::AudioSource* s : eng::AudioModule::Current()->playingSources())
            out.push_back(s->gameObject()->name());
        return out;
    }
    // The sound must already be registered, as its source is dereferenced without a check. Gain is
    // read apart from the playing state because a muted sound still counts as playing.
    float gain(const std::string& name) { return eng::AudioModule::Current()->SettingsFor(*source(name)).gain; }
};

TEST_F(AudioManagerTest, EachSceneHasItsMusic) {
    struct Case {
        const char* scene;
        int chosen;
        const char* music;
    };
    for (const Case& c : {Case{"Playing", 2, "Music_Playing_2"}, Case{"Playing_low", 1, "Music_Playing_1"},
                          Case{"Noviceguidance", 1, "Music_Menu"}, Case{"Endless", 1, "Music_Menu"}}) {
        SCOPED_TRACE(c.scene);
        // The chosen number selects the track in the two Playing scenes, as 2 gives
        // Music_Playing_2. The other two scenes use the menu music.
        env().setScene(c.chosen);
        Open(c.scene);
        EXPECT_EQ(audio()->bgm, c.music);
        EXPECT_EQ(playing(), std::vector<std::string>{c.music});
        EXPECT_EQ(audio()->gameObject()->name(), "_AudioManager");
    }
    // The loading screen keeps whatever plays and picks nothing.
    Open("Loading");
    audio();
    run().Step(1);
    EXPECT_TRUE(audio()->bgm.empty());
    EXPECT_TRUE(playing().empty());
}

TEST_F(AudioManagerTest, ARestartLeavesTheLevelMusicRunning) {
    Open("Playing");
    Touch();
    run().Step(2);
    eng::AudioSource* music = source("Music_Playing_1");
    const float at = music->time();
    // The time must be above zero, or a track restarted from the beginning would pass the
    // comparison below.
    ASSERT_GT(at, 0.0f);
    game()->gameRestart();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->time(), at);
}

TEST_F(AudioManagerTest, EachEventPlaysItsNamedSound) {
    // The character number becomes the suffix of the voice sounds, so 2 leads to Effect_jump_02,
    // Effect_hit_02 and Effect_scream_02.
    env().setCharacter(2);
    Open("Playing");
    AudioManager* a = audio();
    a->click();
    EXPECT_FALSE(source("Effect_button"));  // effects register 2 s after the facade is made
    run().StepSeconds(2);
    struct Case {
        const char* sound;
        std::function<void(AudioManager&)> call;
    };
    const std::vector<Case> cases = {
        {"Effect_button", [](AudioManager& m) { m.click(); }},
        {"Effect_star", [](AudioManager& m) { m.Star(); }},
        {"Effect_buy_booster", [](AudioManager& m) { m.Buybooster(); }},
        {"Effect_booster3", [](AudioManager& m) { m.useItem(3); }},
        {"Effect_jump_02", [](AudioManager& m) { m.Jump(); }},
        {"Effect_hit_02", [](AudioManager& m) { m.Hit(); }},
        {"Effect_scream_02", [](AudioManager& m) { m.Scream(); }},
        {"Effect_jump", [](AudioManager& m) { m.Tan(); }},
        {"Effect_impact", [](AudioManager& m) { m.Impact(); }},
        {"Effect_punch", [](AudioManager& m) { m.Punch(); }},
        {"Effect_land_common", [](AudioManager& m) { m.Land(); }},
        {"Effect_land_heavy", [](AudioManager& m) { m.Fall(); }},
        {"Effect_splash", [](AudioManager& m) { m.Splash(); }},
        {"Effect_step", [](AudioManager& m) { m.Step(true); }},
        {"Effect_run", [](AudioManager& m) { m.Run(true); }},
        {"Effect_wheel", [](AudioManager& m) { m.Obstacle(0, true); }},
        {"Effect_moveplatform", [](AudioManager& m) { m.Obstacle(1, true); }},
    };
    // No frame passes between cases, so earlier sounds are still playing. Each source must be
    // silent before its own call, which proves that no earlier event started it by mistake.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        ASSERT_TRUE(source(c.sound));
        EXPECT_FALSE(source(c.sound)->isPlaying());
        c.call(*a);
        EXPECT_TRUE(source(c.sound)->isPlaying());
    }
    // Steps and running are switched with a flag, so they need a matching false call to end.
    a->Step(false);
    a->Run(false);
    EXPECT_FALSE(source("Effect_step")->isPlaying());
    EXPECT_FALSE(source("Effect_run")->isPlaying());

    a->Win();
    // Winning silences the level music and the effects left over from the cases above. Failing
    // then replaces the winning sounds in the same way.
    EXPECT_EQ(playing(), (std::vector<std::string>{"Music_Win", "Effect_fire"}));
    a->Fail();
    EXPECT_EQ(playing(), std::vector<std::string>{"Music_Fail"});
}

TEST_F(AudioManagerTest, APlayingEffectIsNotRestarted) {
    Open("Playing");
    run().StepSeconds(2);
    audio()->click();
    run().Step(2);
    audio()->click();
    // The second click leaves the position at two frames, where a restart would have put it back
    // to 0.
    EXPECT_EQ(source("Effect_button")->time(), 2 * kFrame);
    run().Step(3);  // its one second is over
    EXPECT_FALSE(source("Effect_button")->isPlaying());
}

TEST_F(AudioManagerTest, MutedEverythingIsSilentAndTheSettingIsKept) {
    env().setVoice(false);
    Open("Playing");
    run().StepSeconds(2);
    AudioManager* a = audio();
    EXPECT_FALSE(a->toggle);
    // The mute shows in the facade's position: (100, 100, 100) while sound is off and the origin
    // while it is on.
    EXPECT_EQ(a->transform()->position(), (eng::Vector3{100, 100, 100}));
    a->click();
    // Muted sounds run on at zero gain, so Toggle makes them heard again without starting them
    // anew. This is an ASSERT because the gain checks below need both sources to exist.
    ASSERT_EQ(playing(), (std::vector<std::string>{"Music_Playing_1", "Effect_button"}));
    EXPECT_EQ(gain("Music_Playing_1"), 0.0f);
    EXPECT_EQ(gain("Effect_button"), 0.0f);  // registered after the mute, muted too

    a->Toggle();
    // Each toggle stores the setting at once, as the text "True" or "False".
    EXPECT_EQ(stored("voice"), "True");
    EXPECT_EQ(a->transform()->position(), (eng::Vector3{0, 0, 0}));
    EXPECT_GT(gain("Music_Playing_1"), 0.0f);
    EXPECT_GT(gain("Effect_button"), 0.0f);
    a->Toggle();
    EXPECT_EQ(stored("voice"), "False");
    EXPECT_EQ(gain("Music_Playing_1"), 0.0f);
}

TEST_F(AudioManagerTest, PlayEventsAreSilentDuringAReplay) {
    Open("Playing");
    run().StepSeconds(2);
    Touch();
    game()->replay->time.push_back(0);  // something to play back
    game()->replayBegin();
    AudioManager* a = audio();
    // These four events come from play and are dropped during a replay, so the level music is the
    // only sound left. The same Jump is heard again once the replay is closed.
    a->Jump();
    a->useItem(1);
    a->Land();
    a->Splash();
    EXPECT_EQ(playing(), std::vector<std::string>{"Music_Playing_1"});
    a->click();  // the buttons still click
    a->Star();
    EXPECT_EQ(playing(), (std::vector<std::string>{"Music_Playing_1", "Effect_button", "Effect_star"}));
    game()->replayClose();
    a->Jump();
    EXPECT_TRUE(source("Effect_jump_01")->isPlaying());
}

TEST_F(AudioManagerTest, OnTheLowTierOnlyMusicPlays) {
    host->answer("getAndroidVersion", int32_t{10});
    // The reported version and the small screen put the device on the low tier, and both are set
    // before the scene opens.
    SysInfoManager::setScreenSize([] { return std::pair{800, 480}; });
    Open("Playing_low");
    // Three seconds is past the two-second registration, so a missing source below means the
    // effects were left out, not that they are late. Calling their events is still harmless.
    run().StepSeconds(3);
    audio()->click();
    audio()->Jump();
    EXPECT_FALSE(source("Effect_button"));
    EXPECT_EQ(playing(), std::vector<std::string>{"Music_Playing_1"});
}

TEST_F(AudioManagerTest, CountedSoundsStopWithTheLastObstacle) {
    Open("Playing");
    run().StepSeconds(2);
    AudioManager* a = audio();
    // Two starts and one stop leave one platform moving, so the sound goes on until the second
    // stop.
    a->Moveplatform(true);
    a->Moveplatform(true);
    a->Moveplatform(false);
    EXPECT_TRUE(source("Effect_moveplatform")->isPlaying());
    a->Moveplatform(false);
    EXPECT_FALSE(source("Effect_moveplatform")->isPlaying());
    EXPECT_EQ(a->m, 0);

    // A restart zeroes the counts while platforms move; their later stops must not
    // leave the next sound running for ever.
    a->Wheel(true);
    a->Begin();
    // This stop belongs to a start that the restart has already forgotten. Counted down to -1, it
    // would let the next start reach only 0 and upset the pairing, so the count has to stay at 0.
    a->Wheel(false);
    EXPECT_EQ(a->w, 0);
    a->Wheel(true);
    a->Wheel(false);
    EXPECT_FALSE(source("Effect_wheel")->isPlaying());
}

TEST_F(AudioManagerTest, EachSceneRegistersTheSameSoundObjectsAgain) {
    Open("Playing");
    run().StepSeconds(2);
    eng::AudioSource* level = source("Music_Playing_1");
    const float at = level->time();
    ASSERT_TRUE(run().LoadScene("Playing"));  // the next level of the same scene: its music plays on
    run().Step(1);
    EXPECT_EQ(playing(), std::vector<std::string>{"Music_Playing_1"});
    // The same source is still valid after the load and its time has moved on, so the track was
    // neither replaced nor restarted.
    EXPECT_GT(level->time(), at);
    ASSERT_TRUE(run().LoadScene("Noviceguidance"));
    // Long enough for the effects to register again in the new scene, which the click at the end
    // relies on.
    run().StepSeconds(2.5f);
    EXPECT_EQ(playing(), std::vector<std::string>{"Music_Menu"});  // the level's music stopped
    int menus = 0;
    for (eng::Scene* scene : eng::Engine::Current().loadedScenes())
        for (auto& o : scene->objects())
            if (o->name() == "Music_Menu") ++menus;
    EXPECT_EQ(menus, 1);  // found again by name, not loaded twice
    audio()->click();
    EXPECT_TRUE(source("Effect_button")->isPlaying());
}

TEST_F(AudioManagerTest, ASecondFacadeRemovesItselfAndAMissingSoundIsNamed) {
    // Removed before the scene opens, so the facade meets the gap while it registers its music.
    Remove("Resources/Audio/prefeb/Music_Fail.prefab.json");
    eng::LogCapture log;
    Open("Playing");
    EXPECT_TRUE(log.contains("no sound template at \"Audio/prefeb/Music_Fail\""));
    AudioManager* first = audio();
    // Effects are not in this number yet, as their two seconds have not passed.
    EXPECT_EQ(first->audioSources.size(), 6u);  // the other six still register
    auto* other = new eng::GameObject("Other");
    other->AddComponent<AudioManager>();
    run().Step(1);
    EXPECT_EQ(audio(), first);
    // Only the extra component goes and its object stays, so the object can still be queried here.
    // The first facade keeps its place and its music.
    EXPECT_FALSE(other->GetComponent<AudioManager>());
    EXPECT_EQ(playing(), std::vector<std::string>{"Music_Playing_1"});
}

}  // namespace
