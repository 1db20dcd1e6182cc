/*
 * Writes a sound, an animation clip and two templates into a temporary asset root, then loads and
 * instantiates them as a game would. The sound object must start by itself, pass that on to a copy
 * and stop when its clip is over. The fan must turn its child by the clip's curve. The asset root
 * has to be set before the loads, and both modules are installed before any object is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"

namespace {

// Sound objects and animated objects as templates name them: the fields load by
// their registered names, and copies play like their originals.
TEST(ComponentTemplateTest, SoundAndAnimationObjectsFromTemplates) {
    auto root = std::filesystem::temp_directory_path() / "td_component_template_test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources/Audio/prefeb");
    std::filesystem::create_directories(root / "Resources/Anim");
    eng::AudioData d;
    d.frequency = 1000;
    // 500 samples at 1000 a second make 0.5 s, which is four of the engine's frames of 0.125 s.
    d.samples.assign(500, 0);
    auto wav = eng::AudioDecoder::EncodeWav(d);
    std::ofstream(root / "Resources/Audio/jump.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(root / "Resources/Audio/prefeb/Effect_jump.prefab.json") << R"({"name": "Effect_jump",
        "components": [{"type": "AudioSource", "clip": "Audio/jump", "loop": false, "playOnAwake": true,
                        "volume": 0.8, "pitch": 1, "spatialBlend": 1, "minDistance": 2, "maxDistance": 50}]})";
    // A key is a time followed by three angles. 0 and 360 degrees are the same rotation, so the
    // fan turns only if the angles themselves are interpolated.
    std::ofstream(root / "Resources/Anim/spin.anim.json") << R"({"wrapMode": "loop",
        "curves": [{"path": "Blade", "property": "euler", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]}]})";
    // The clip is named both as the main clip and in the list, and must still count once, as
    // checked at the end. The child's name has to match the curve's path.
    std::ofstream(root / "Resources/Anim/Fan.prefab.json") << R"({"name": "Fan",
        "components": [{"type": "Animation", "clip": "Anim/spin", "clips": ["Anim/spin"], "playAutomatically": true}],
        "children": [{"name": "Blade"}]})";
    auto previous = eng::Paths::assetRoot();
    eng::Paths::setAssetRoot(root);
    {
        eng::Engine engine{eng::EngineConfig{.headless = true, .headlessFrameTime = 0.125f}};
        eng::AudioModule::Install(engine);
        eng::AnimationModule::Install(engine);
        (new eng::GameObject("Main Camera"))->AddComponent<eng::AudioListener>();

        auto sound = eng::Resources::Load<eng::Template>("Audio/prefeb/Effect_jump");
        ASSERT_TRUE(sound);
        eng::GameObject* jump = eng::Instantiate(*sound);
        auto* source = jump->GetComponent<eng::AudioSource>();
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->isPlaying());  // play on awake, with its clip set before Awake
        EXPECT_FLOAT_EQ(source->clip->length(), 0.5f);
        EXPECT_FLOAT_EQ(source->minDistance, 2.0f);
        // Copies the live object rather than the template; the copy must start its own sound.
        eng::GameObject* copy = eng::Instantiate(*jump);
        EXPECT_TRUE(copy->GetComponent<eng::AudioSource>()->isPlaying());
        engine.Step(4);
        EXPECT_FALSE(source->isPlaying());

        auto fan = eng::Resources::Load<eng::Template>("Anim/Fan");
        ASSERT_TRUE(fan);
        eng::GameObject* f = eng::Instantiate(*fan);
        // The fan was made after the sound's four steps, so its clip starts from 0 here: 2 x 0.125
        // s is a quarter of the 1 s turn, or 90 degrees.
        engine.Step(2);  // a quarter turn
        EXPECT_NEAR(eng::Math::Angle(f->transform()->Find("Blade")->localRotation(), eng::Math::Euler(0, 90, 0)), 0.0f,
                    0.05f);
        EXPECT_EQ(f->GetComponent<eng::Animation>()->GetClipCount(), 1);
    }
    eng::Paths::setAssetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
