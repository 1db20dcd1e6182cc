/*
 * Tests a sound manager that plays sources by name, against an engine whose time the tests move
 * forward frame by frame. A test registers silent clips of known length under their object's name,
 * asks the manager to play, pause, stop, delay or queue them, and runs the clock to a chosen
 * moment. It then reads the sources' play state and the manager's lists of current musics and
 * effects. Expected times are sums of clip lengths and delays.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "framework/sounds/AbsSoundManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace fwtest {

class Sfx : public Qv::Sounds::AbsSoundManager<Sfx> {
    ENG_OBJECT(Sfx, Qv::Sounds::AbsSoundManager<Sfx>)
};

}  // namespace fwtest

ENG_REGISTER(fwtest::Sfx) {}

namespace {

using fwtest::Sfx;

std::shared_ptr<eng::AudioClip> Clip(const std::string& name, double seconds) {
    eng::AudioData d;
    d.frequency = 1000;
    d.samples.assign(static_cast<size_t>(seconds * 1000 + 0.5), 0);
    return eng::AudioClip::Create(name, std::move(d));
}

class SoundManagerTest : public fwtest::FrameworkFixture {
protected:
    SoundManagerTest() {
        eng::AudioModule::Install(engine);
        manager = Sfx::Instance();
    }

    // A registered source on its own object named as the sound.
    eng::AudioSource* Register(const std::string& name, double seconds, bool loop = false) {
        eng::AudioSource* s = MakeSource(name, seconds, loop);
        // Appended at the end, so of two sources with one name the first registered is found
        // first.
        manager->audioSources.emplace_back(s);
        return s;
    }
    eng::AudioSource* MakeSource(const std::string& name, double seconds, bool loop) {
        auto* g = new eng::GameObject(name);
        // The object is inactive while the source is set up, so playOnAwake is already false when
        // it is activated and the source does not start by itself.
        g->SetActive(false);
        auto* s = g->AddComponent<eng::AudioSource>();
        s->clip = Clip(name, seconds);
        s->loop = loop;
        s->playOnAwake = false;
        g->SetActive(true);
        return s;
    }
    // The time is absolute on the engine's clock, not a span from the call. The small tolerance
    // keeps rounding in the summed frame times from costing an extra frame.
    void RunTo(double seconds) {
        while (eng::Time::timeAsDouble() + 1e-6 < seconds) engine.Step(1);
    }
    static bool Listed(const std::vector<eng::Ref<eng::AudioSource>>& list, const eng::AudioSource* s) {
        for (auto& r : list)
            if (r.get() == s) return true;
        return false;
    }
    std::vector<const eng::AudioSource*> Raw(const std::vector<eng::Ref<eng::AudioSource>>& list) {
        std::vector<const eng::AudioSource*> out;
        for (auto& r : list) out.push_back(r.get());
        return out;
    }
    // Positional copies are children of the manager, while registered sources sit on objects of
    // their own and do not count here.
    std::vector<eng::GameObject*> Copies() const {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* t : manager->transform()->children()) out.push_back(t->gameObject());
        return out;
    }

    Sfx* manager = nullptr;
};

TEST_F(SoundManagerTest, TheManagerIsAComponentSingletonAndLooksSoundsUpByName) {
    EXPECT_EQ(manager->gameObject()->name(), "_Sfx");
    EXPECT_EQ(Sfx::Instance(), manager);
    eng::AudioSource* first = Register("Click", 1);
    eng::AudioSource* second = Register("Click", 1);
    manager->PlayEffect("Click");
    EXPECT_TRUE(first->isPlaying()) << "the earlier of two sources of one name wins";
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(manager->IsPlaying("Click"));
    EXPECT_FALSE(manager->IsPlaying("click")) << "names compare exactly";

    // An unknown name does nothing anywhere.
    manager->PlayMusic("Nope");
    manager->PlayEffect("Nope");
    manager->PlayEffect("Nope", 0.5f);
    manager->PlayEffectQueue({"Nope"});
    manager->StopMusic("Nope");
    manager->StopEffect("Nope");
    manager->PauseMusic("Nope");
    manager->PauseEffect("Nope");
    manager->PlayEffect("Nope", eng::Vector3{1, 2, 3});
    RunTo(1);
    EXPECT_TRUE(manager->currentMusics.empty());
    EXPECT_EQ(manager->currentEffects.size(), 1u);
    EXPECT_TRUE(Copies().empty());
}

// Both kinds start at 0 and are asked for again at 2 s. The music goes back to its beginning,
// while the 3 s effect runs on and is delisted at about 3 s.
TEST_F(SoundManagerTest, MusicRestartsButAnEffectThatPlaysIsLeftAlone) {
    eng::AudioSource* music = Register("Bgm", 10);
    eng::AudioSource* other = Register("Bgm2", 10);
    eng::AudioSource* jump = Register("Jump", 3);
    manager->PlayMusic("Bgm");
    manager->PlayMusic("Bgm2");
    manager->PlayEffect("Jump");
    RunTo(2);
    manager->PlayMusic("Bgm");
    manager->PlayEffect("Jump");
    EXPECT_LT(music->time(), 0.05f) << "music starts again from the beginning";
    EXPECT_GT(jump->time(), 1.9f) << "a playing effect is not restarted";
    EXPECT_EQ(Raw(manager->currentMusics), (std::vector<const eng::AudioSource*>{music, other})) << "music keeps its place";
    RunTo(3.1);
    EXPECT_FALSE(jump->isPlaying());
    EXPECT_FALSE(Listed(manager->currentEffects, jump)) << "the effect's own stop delists it after its clip";

    manager->StopMusic("Bgm2");
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(Raw(manager->currentMusics), (std::vector<const eng::AudioSource*>{music}));
}

TEST_F(SoundManagerTest, TenSlotListsDropTheOldest) {
    std::vector<eng::AudioSource*> effects, musics;
    // Looping sources do not end by themselves, so one that is silent later must have been pushed
    // out.
    for (int i = 0; i < 11; ++i) effects.push_back(Register("fx" + std::to_string(i), 5, true));
    for (int i = 0; i < 11; ++i) musics.push_back(Register("bgm" + std::to_string(i), 5, true));
    for (int i = 0; i < 10; ++i) manager->PlayEffect("fx" + std::to_string(i));
    for (int i = 0; i < 10; ++i) manager->PlayMusic("bgm" + std::to_string(i));
    EXPECT_EQ(manager->currentEffects.size(), 10u);
    // The eleventh play drops index 0 from the front and appends index 10, leaving 1 to 10. Ten
    // effects and ten musics played together before this, so each list has a limit of its own.
    manager->PlayEffect("fx10");
    manager->PlayMusic("bgm10");
    EXPECT_FALSE(effects[0]->isPlaying()) << "the oldest is stopped although it still sounds";
    EXPECT_FALSE(musics[0]->isPlaying());
    EXPECT_EQ(manager->currentEffects.size(), 10u);
    EXPECT_EQ(manager->currentEffects.front().get(), effects[1]);
    EXPECT_EQ(manager->currentEffects.back().get(), effects[10]);
    EXPECT_EQ(manager->currentMusics.front().get(), musics[1]);
    EXPECT_TRUE(effects[10]->isPlaying());
}

// The entries stay after the sounds stop, so being listed does not mean that a source plays.
TEST_F(SoundManagerTest, StopAllStopsEveryListedSourceAndKeepsTheLists) {
    eng::AudioSource* a = Register("A", 5, true);
    eng::AudioSource* b = Register("B", 5, true);
    eng::AudioSource* c = Register("C", 5, true);
    manager->PlayMusic("A");
    manager->PlayMusic("B");
    manager->PlayEffect("C");
    manager->StopAllMusic();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(manager->currentMusics.size(), 2u);
    manager->PlayMusic("A");
    EXPECT_EQ(manager->currentMusics.size(), 2u) << "a listed source is not added again";
    manager->StopAllEffect();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(manager->currentEffects.size(), 1u);
}

// The first play's stop falls due at 10 s, the second's at 4 + 10 = 14 s. The checks at 10.5 and
// 14.1 s stand just after each.
TEST_F(SoundManagerTest, ATimedStopBelongsToItsPlay) {
    eng::AudioSource* music = Register("Theme", 10);
    manager->PlayMusic("Theme");
    RunTo(4);
    manager->PlayMusic("Theme");
    RunTo(10.5);
    EXPECT_TRUE(music->isPlaying()) << "the first play's timer does not cut the second short";
    EXPECT_TRUE(Listed(manager->currentMusics, music));
    RunTo(14.1);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(Listed(manager->currentMusics, music)) << "the second play's own stop";
}

// Paused at 1 s, the 2 s clip has 1 s left. Its stop falls due at 2 s, during the pause; resumed
// at 2.5 s, the clip ends at about 3.5 s, between the checks at 3.4 and 4.1 s.
TEST_F(SoundManagerTest, APausedSourceIsNotStoppedByItsTimer) {
    eng::AudioSource* music = Register("Calm", 2);
    manager->PlayMusic("Calm");
    RunTo(1);
    manager->PauseMusic("Calm");
    RunTo(2.5);
    EXPECT_TRUE(music->isPaused()) << "still paused, not stopped";
    EXPECT_TRUE(Listed(manager->currentMusics, music));
    music->UnPause();
    RunTo(3.4);
    EXPECT_TRUE(music->isPlaying()) << "the rest of the clip plays";
    EXPECT_TRUE(Listed(manager->currentMusics, music));
    RunTo(4.1);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(Listed(manager->currentMusics, music)) << "and the stop follows the end of the clip";

    eng::AudioSource* fx = Register("Ding", 1);
    manager->PlayEffect("Ding");
    manager->PauseEffect("Ding");
    RunTo(5.5);
    EXPECT_TRUE(fx->isPaused());
    manager->PlayEffect("Ding");  // not playing, so played again from the beginning
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_NEAR(fx->time(), 0, 1e-3);
    RunTo(6.6);
    EXPECT_FALSE(Listed(manager->currentEffects, fx));
}

TEST_F(SoundManagerTest, PlayMusicOnAPausedSourcePlaysFromTheBeginning) {
    eng::AudioSource* music = Register("Calm", 10);
    manager->PlayMusic("Calm");
    RunTo(3);
    manager->PauseMusic("Calm");
    RunTo(4);
    EXPECT_NEAR(music->time(), 3, 0.05);
    // A resume would carry on from 3 s and read 4 at time 5; a new play reads 1.
    manager->PlayMusic("Calm");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0, 1e-3);
    RunTo(5);
    EXPECT_NEAR(music->time(), 1, 0.05);
    EXPECT_EQ(manager->currentMusics.size(), 1u);
}

// A queue's first turn comes after 0.2 s and each later one when the clip before it has run: B at
// 0.2 + 1.5 = 1.7 s, C at 1.7 + 2 = 3.7 s.
TEST_F(SoundManagerTest, QueuesPlayBackToBackAndDelaysChooseTheirSourceAtOnce) {
    eng::AudioSource* a = Register("A", 1.5);
    eng::AudioSource* b = Register("B", 2);
    eng::AudioSource* c = Register("C", 1);
    manager->PlayEffectQueue({"A", "missing", "B", "C"});
    manager->PlayEffect("Late", 1.0f);
    std::map<const eng::AudioSource*, double> started;
    while (eng::Time::timeAsDouble() < 5) {
        engine.Step(1);
        for (auto* s : {a, b, c})
            if (s->isPlaying() && !started.count(s)) started[s] = eng::Time::timeAsDouble();
        // Registered during the one-second delay of the play above. The Find check keeps it to one
        // source when several frames fall in the window.
        if (eng::Time::timeAsDouble() > 0.5 && eng::Time::timeAsDouble() < 0.6 && !eng::GameObject::Find("Late")) Register("Late", 1);
    }
    ASSERT_EQ(started.size(), 3u);
    EXPECT_NEAR(started[a], 0.2, 0.021);
    EXPECT_NEAR(started[b], 1.7, 0.021) << "unknown names take no time";
    EXPECT_NEAR(started[c], 3.7, 0.021);
    EXPECT_FALSE(Listed(manager->currentEffects, manager->audioSources.back().get())) << "a source registered during the delay is not used";
}

// Loop starts at 0.2 s and Short at 1.2 s, so Loop's second turn comes at 1.7 s. By 1.8 s the
// looping source has run 1.6 s and stands at 0.6; a restart would read 0.1.
TEST_F(SoundManagerTest, AQueueTurnWhoseSourcePlaysIsSkipped) {
    eng::AudioSource* loop = Register("Loop", 1, true);
    Register("Short", 0.5);
    manager->PlayEffectQueue({"Loop", "Short", "Loop"});
    RunTo(1.8);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(loop->time(), 0.6f, 0.03f) << "the turn at 1.7 s found it playing and did not restart it";
}

TEST_F(SoundManagerTest, PositionalEffectsAreTemporaryCopies) {
    eng::AudioSource* hum = Register("Hum", 1, true);
    manager->PlayEffect("Hum", eng::Vector3{5, 0, 0});
    manager->PlayEffect("Hum", eng::Vector3{-5, 0, 0});
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 2u) << "two calls, two copies under the manager";
    EXPECT_EQ(copies[0]->transform()->position(), eng::Vector3(5, 0, 0));
    EXPECT_EQ(copies[1]->transform()->position(), eng::Vector3(-5, 0, 0));
    for (auto* g : copies) EXPECT_TRUE(g->GetComponent<eng::AudioSource>()->isPlaying());
    EXPECT_FALSE(hum->isPlaying()) << "the registered source itself stays silent";
    EXPECT_EQ(manager->currentEffects.size(), 2u);
    RunTo(1.05);
    EXPECT_TRUE(Copies().empty()) << "a looping copy is destroyed after one clip length";
    EXPECT_TRUE(manager->currentEffects.empty());

    // The last argument is a delay: called at about 1.05 s, the copy appears at about 1.55 s,
    // between the two checks.
    manager->PlayEffect("Hum", eng::Vector3{0, 1, 0}, 0.5f);
    RunTo(1.3);
    EXPECT_TRUE(Copies().empty());
    RunTo(1.6);
    EXPECT_EQ(Copies().size(), 1u) << "made after its delay";
}

// The limit stops the copy's sound but leaves its object to its own timer. Boom is the oldest
// entry when the tenth looping effect comes, and its object goes after its 2 s clip length.
TEST_F(SoundManagerTest, APositionalCopyDroppedByTheCapIsStillDestroyed) {
    Register("Boom", 2);
    manager->PlayEffect("Boom", eng::Vector3{0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        Register("fx" + std::to_string(i), 5, true);
        manager->PlayEffect("fx" + std::to_string(i));
    }
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_FALSE(Copies()[0]->GetComponent<eng::AudioSource>()->isPlaying()) << "dropped and stopped by the cap";
    RunTo(2.05);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(SoundManagerTest, RoutinesEndWithTheManager) {
    eng::AudioSource* fx = Register("Later", 1);
    manager->PlayEffect("Later", 0.5f);
    // The delayed play ends with the manager's object. The source sits on another object and can
    // still be read; started at 0.5 s, its 1 s clip would still play at 1 s.
    eng::Destroy(manager->gameObject());
    RunTo(1);
    EXPECT_FALSE(fx->isPlaying());
}

}  // namespace
