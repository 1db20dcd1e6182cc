// Every sound the sound facade loads by name and every effect the level code loads
// by path exists, holds what the code reaches for, and stays small.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level/effects/follow.h"
#include "level/effects/shinning.h"

namespace {

using eng::GameObject;

// One expected sound: its template's name below Audio/prefeb/ and the loop flag its source must
// carry.
struct Sound {
    std::string name;
    bool loop;
};

// The sound facade's list: music on every device, effects on the high tier. Loops
// are the ones it starts and stops itself (steps, run, wheels, moving platforms).
std::vector<Sound> Sounds() {
    std::vector<Sound> s = {{"Music_Win", false}, {"Music_Fail", false}, {"Music_Menu", true}};
    // Adds Music_Playing_1 to Music_Playing_4. With Music_Menu they are the looping tracks held to
    // the length rule for music loops.
    for (int n = 1; n <= 4; ++n) s.push_back({"Music_Playing_" + std::to_string(n), true});
    for (const char* e : {"Effect_button", "Effect_splash", "Effect_jump", "Effect_land_common", "Effect_land_heavy",
                          "Effect_punch", "Effect_impact", "Effect_buy_booster", "Effect_fire", "Effect_star"})
        s.push_back({e, false});
    for (const char* e : {"Effect_step", "Effect_run", "Effect_wheel", "Effect_moveplatform"}) s.push_back({e, true});
    // The number is glued straight on, so n = 1 gives Effect_booster1 but Effect_hit_01. The zero
    // in the last three names is part of the asset name, and a number of two digits would not
    // replace it.
    for (int n = 1; n <= 4; ++n)
        for (const char* e : {"Effect_booster", "Effect_hit_0", "Effect_jump_0", "Effect_scream_0"})
            s.push_back({e + std::to_string(n), false});
    return s;
}

TEST(SoundTest, EverySoundTheFacadeLoadsIsATemplateWithOneSourceAndItsClip) {
    eng::Engine engine;
    for (const Sound& s : Sounds()) {
        SCOPED_TRACE(s.name);
        auto t = eng::Resources::Load<eng::Template>("Audio/prefeb/" + s.name);
        // A missing template ends the whole test here, since the next line dereferences it. The
        // EXPECT checks below let the remaining sounds run on.
        ASSERT_TRUE(t);
        GameObject* g = eng::Instantiate(*t);
        auto sources = g->GetComponentsInChildren<eng::AudioSource>(true);
        ASSERT_EQ(sources.size(), 1u);
        eng::AudioSource* src = sources[0];
        EXPECT_EQ(src->gameObject(), g) << "the source sits on the template's root";
        ASSERT_TRUE(src->clip);
        EXPECT_EQ(src->loop, s.loop);
        EXPECT_FALSE(src->playOnAwake) << "the facade starts every sound itself";
        float length = src->clip->length();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        bool music = s.name.rfind("Music_", 0) == 0;
        EXPECT_GT(length, 0.05f);
        // Music_Win and Music_Fail enter neither branch: they are music but do not loop, so only
        // the 0.05 lower limit applies to them. Looping effects such as Effect_step still have to
        // stay under 1.6.
        if (music && s.loop) {
            EXPECT_GT(length, 8.0f) << "a music loop that repeats too soon";
        } else if (!music) {
            EXPECT_LT(length, 1.6f) << "effects are short";
        }
        // Small files: a few hundred kilobytes at most.
        auto file = eng::Resources::Locate(src->clip->path(), eng::AudioClip::StaticType());
        // Checked before the size is read, because file_size throws for a path that does not
        // exist.
        ASSERT_FALSE(file.empty());
        EXPECT_LT(std::filesystem::file_size(file), 300u * 1024u);
        // Removes the instance at once, so the next sound is not built beside it.
        eng::DestroyImmediate(g);
    }
}

TEST(EffectTest, EveryEffectTheLevelLoadsIsThereWithWhatItsCodeReachesFor) {
    eng::Engine engine;
    // Returns null when the template does not load, which lets the caller report the path instead
    // of dereferencing nothing.
    auto build = [](const std::string& path) -> GameObject* {
        auto t = eng::Resources::Load<eng::Template>(path);
        return t ? eng::Instantiate(*t) : nullptr;
    };
    for (const std::string path :
         {"ItemEffect/1", "ItemEffect/2", "ItemEffect/3", "ItemEffect/4", "Effects/Star", "Effects/HurtEffect",
          "Effects/LandedEffect", "Effects/Splash", "Effects/Fireworks"}) {
        GameObject* g = build(path);
        ASSERT_TRUE(g) << path;
        // One particle system or one mesh renderer anywhere in the hierarchy is enough; an effect
        // need not have both.
        bool drawn = !g->GetComponentsInChildren<eng::ParticleSystem>(true).empty() ||
                     !g->GetComponentsInChildren<eng::MeshRenderer>(true).empty();
        EXPECT_TRUE(drawn) << path << " draws nothing";
    }
    // The boosters' effects and the bonus star follow the runner.
    for (const std::string path : {"ItemEffect/1", "ItemEffect/2", "ItemEffect/3", "ItemEffect/4", "Effects/Star"})
        EXPECT_TRUE(build(path)->GetComponentInChildren<follow>()) << path;
    // The shield blinks the materials of its first three children.
    GameObject* shield = build("ItemEffect/2");
    // The pointer is used without a check of its own: the first loop has already asserted that
    // ItemEffect/2 builds.
    EXPECT_TRUE(shield->GetComponentInChildren<shinning>());
    // Has to hold before the loop asks for children 0, 1 and 2. Further children are allowed and
    // not looked at.
    ASSERT_GE(shield->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The renderer must sit on the child itself; one deeper down would not be found by this
        // lookup.
        auto* r = shield->transform()->GetChild(i)->gameObject()->GetComponent<eng::MeshRenderer>();
        ASSERT_TRUE(r && r->sharedMaterial()) << i;
    }
    // A rocket hides its mesh and bursts its particles: both on one object.
    GameObject* rocket = build("Effects/Firework");
    // Effects/Firework is a different template from the Effects/Fireworks built in the first loop,
    // so it needs its own null check.
    ASSERT_TRUE(rocket);
    EXPECT_TRUE(rocket->GetComponent<eng::MeshRenderer>());
    auto* burst = rocket->GetComponent<eng::ParticleSystem>();
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->playOnAwake) << "a rocket bursts at the top of its climb";
    // Emoticons fade through their renderer's material.
    for (int i = 1; i <= 6; ++i) {
        GameObject* e = build("Effects/Emoticon/" + std::to_string(i));
        ASSERT_TRUE(e) << i;
        auto* r = e->GetComponent<eng::MeshRenderer>();
        // The order of the conditions matters: each pointer is tested before the next one is
        // reached through it.
        ASSERT_TRUE(r && r->sharedMaterial() && r->sharedMaterial()->mainTexture()) << i;
    }
}

TEST(EffectTest, OneShotEffectsBurstOnceAndEndWithinASecond) {
    eng::Engine engine;
    for (const char* path : {"Effects/Star", "Effects/HurtEffect", "Effects/LandedEffect", "Effects/Splash"}) {
        SCOPED_TRACE(path);
        GameObject* g = eng::Instantiate(*eng::Resources::Load<eng::Template>(path));
        auto systems = g->GetComponentsInChildren<eng::ParticleSystem>(true);
        ASSERT_FALSE(systems.empty());
        // Summed over all systems of the effect, so one that has emitted nothing yet passes as
        // long as another shows particles.
        size_t out = 0;
        for (auto* p : systems) {
            EXPECT_FALSE(p->loop);
            p->Simulate(0.05f);
            out += p->particleCount();
        }
        EXPECT_GT(out, 0u) << "nothing at the start";
        // Every system is moved on before any is checked. The particle count had to be taken
        // before this longer step, after which they must all have stopped.
        for (auto* p : systems) p->Simulate(1.2f);
        for (auto* p : systems) EXPECT_TRUE(p->isStopped()) << p->gameObject()->name();
    }
}

}  // namespace
