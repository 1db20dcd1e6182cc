/*
 * Runs animation clips on real objects in a headless engine and checks the resulting poses, fields
 * and log lines. The component tests build clips from inline JSON, attach them through the
 * fixture's helper and step the engine by fixed quarter-second frames, so each expected value
 * follows from the number of steps. A probe component records positions during the frame and
 * offers fields for curves to drive. The reader tests work without the fixture: one feeds in
 * malformed clips and examines the errors, the other loads clip files from a temporary asset root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipReader.h"
#include "engine/animation/AnimationModule.h"

namespace {

// A widget stand-in with an animatable float, and a probe of what after-frame code sees.
class FadeProbe : public eng::Component {
    ENG_OBJECT(FadeProbe, eng::Component)
    float alpha = 1;
    // An int on purpose: a curve aimed at it must leave it unchanged.
    int steps = 0;
    std::string playInUpdate;
    std::vector<float> seenInUpdate, seenInLateUpdate;
    void Update() override {
        // Recorded before Play is called, so each entry shows the pose left by the frame before.
        seenInUpdate.push_back(transform()->localPosition().x);
        if (!playInUpdate.empty()) gameObject()->GetComponent<eng::Animation>()->Play(playInUpdate);
        // Cleared after use, so the clip is started in one frame only and not again in each later
        // one.
        playInUpdate.clear();
    }
    void LateUpdate() override { seenInLateUpdate.push_back(transform()->localPosition().x); }
};

}  // namespace

// These names are what a clip's "component" and "property" keys refer to in
// FloatFieldsAndMissingTargets.
ENG_REGISTER(FadeProbe) {
    ENG_FIELD(alpha);
    ENG_FIELD(steps);
}

namespace {

eng::Json ParseJson(const char* text) {
    return eng::Json::parse(text);
}

std::shared_ptr<eng::AnimationClip> ClipFromJson(const char* text) {
    return eng::AnimationClipReader::Read(ParseJson(text), "test.anim.json");
}

class AnimationComponentTest : public ::testing::Test {
protected:
    // The engine member is declared further down but is still constructed before this body runs,
    // so the module has an engine to install into.
    AnimationComponentTest() { eng::AnimationModule::Install(engine); }

    // Switches the object off while the component is filled in, so that it becomes active with its
    // clips and playAutomatically already set. The first clip becomes the default one; an empty
    // list leaves the default null.
    eng::Animation* Animated(eng::GameObject* g, std::vector<std::shared_ptr<eng::AnimationClip>> clips,
                             bool playAutomatically = false) {
        g->SetActive(false);
        auto* a = g->AddComponent<eng::Animation>();
        a->clips = clips;
        a->clip = clips.empty() ? nullptr : clips.front();
        a->playAutomatically = playAutomatically;
        g->SetActive(true);
        return a;
    }

    // Four steps make one second. A quarter is exact in binary, so adding up frames brings no
    // rounding error.
    eng::Engine engine{eng::EngineConfig{.headless = true, .headlessFrameTime = 0.25f}};
};

TEST_F(AnimationComponentTest, PoseIsWrittenAfterUpdateAndBeforeLateUpdate) {
    auto* g = new eng::GameObject("Runner");
    auto* probe = g->AddComponent<FadeProbe>();
    auto slide = ClipFromJson(R"({"name": "run", "wrapMode": "loop",
        "curves": [{"path": "", "property": "position", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]}]})");
    Animated(g, {slide});
    probe->playInUpdate = "run";
    engine.Step(3);
    // Frame 1: Play in Update, sampled 0.25 s in before LateUpdate.
    EXPECT_EQ(probe->seenInUpdate, (std::vector<float>{0, 1, 2}));
    // The clip moves 4 units in 1 s, so 1 unit a frame. In frame 1 Update sees 0 and starts the
    // clip, the pose at 0.25 s is written, and LateUpdate sees 1. Frame 2's Update then still
    // finds that 1.
    EXPECT_EQ(probe->seenInLateUpdate, (std::vector<float>{1, 2, 3}));
}

TEST_F(AnimationComponentTest, ClampForeverHoldsTheLastKeyAndPingPongFoldsBack) {
    auto clamp = ClipFromJson(R"({"name": "crouch", "wrapMode": "clampforever",
        "curves": [{"path": "Hips", "property": "euler", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 90]]}]})");
    auto swing = ClipFromJson(R"({"name": "swing", "wrapMode": "pingpong",
        "curves": [{"path": "", "property": "position", "keys": [[0, 0, 0, 0], [1, 8, 0, 0]]}]})");
    auto* runner = new eng::GameObject("Runner");
    auto* hips = new eng::GameObject("Hips");
    hips->transform()->SetParent(runner->transform());
    eng::Animation* a = Animated(runner, {clamp});
    a->Play("crouch");
    engine.Step(8);  // 2 s
    // The last key is at 0.5 s, yet after 2 s the clip still counts as playing: clampforever holds
    // the pose without ending.
    EXPECT_TRUE(a->IsPlaying("crouch"));
    EXPECT_NEAR(eng::Math::Angle(hips->transform()->localRotation(), eng::Math::Euler(0, 0, 90)), 0.0f, 0.01f);

    auto* board = new eng::GameObject("Board");
    eng::Animation* b = Animated(board, {swing}, true);              // plays automatically
    engine.Step(5);                                                  // 1.25 s
    // Past 1 s the time runs backwards: 1.25 s folds to 2 - 1.25 = 0.75 s.
    EXPECT_NEAR(board->transform()->localPosition().x, 6.0f, 1e-4);  // 8 * 0.75
    engine.Step(3);                                                  // 2 s: back at the start
    EXPECT_NEAR(board->transform()->localPosition().x, 0.0f, 1e-4);
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AnimationComponentTest, CrossFadeBlendsTwoPoses) {
    // A single key makes a constant pose, so any change in y below comes from the blend and not
    // from the clips' own movement.
    auto idle = ClipFromJson(R"({"name": "idle", "wrapMode": "loop",
        "curves": [{"path": "", "property": "position", "keys": [[0, 0, 0, 0]]}]})");
    auto win = ClipFromJson(R"({"name": "win", "wrapMode": "loop",
        "curves": [{"path": "", "property": "position", "keys": [[0, 0, 2, 0]]}]})");
    auto* g = new eng::GameObject("Runner");
    eng::Animation* a = Animated(g, {idle, win});
    a->Play("idle");
    engine.Step();
    a->CrossFade("win", 1.0f);
    engine.Step(2);
    // Two frames are 0.5 s of a 1 s fade, so both clips weigh half: 0 * 0.5 + 2 * 0.5 = 1. Two
    // frames later the fade is complete and idle has been stopped.
    EXPECT_NEAR(g->transform()->localPosition().y, 1.0f, 1e-4);
    engine.Step(2);
    EXPECT_NEAR(g->transform()->localPosition().y, 2.0f, 1e-4);
    EXPECT_FALSE(a->IsPlaying("idle"));
    (*a)["win"]->speed = 0.5f;
    // The speed was set through the index operator and is read through state(), which shows that
    // both reach the same state.
    EXPECT_EQ(a->state("win")->speed, 0.5f);
    EXPECT_EQ(a->GetClipCount(), 2);
}

TEST_F(AnimationComponentTest, FloatFieldsAndMissingTargets) {
    // Only the first curve can be applied. The other two name an object that is not there and a
    // field of the wrong type, and neither may keep alpha from being driven.
    auto fade = ClipFromJson(R"({"name": "Day1",
        "curves": [{"path": "", "component": "FadeProbe", "property": "alpha", "keys": [[0, 0], [1, 1]]},
                   {"path": "Nowhere", "property": "scale", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]},
                   {"path": "", "component": "FadeProbe", "property": "steps", "keys": [[0, 0], [1, 5]]}]})");
    auto* star = new eng::GameObject("star_a_1");
    auto* probe = star->AddComponent<FadeProbe>();
    eng::Animation* a = Animated(star, {fade});
    // Capturing starts before Play, so the warnings are caught whether they come on starting the
    // clip or on sampling it.
    eng::LogCapture log;
    a->Play("Day1");
    engine.Step(2);
    EXPECT_NEAR(probe->alpha, 0.5f, 1e-5);
    EXPECT_EQ(probe->steps, 0);  // not a float: left alone
    // Five frames in all make 1.25 s, past the last key at 1 s. The clip names no wrap mode, and
    // it ends there instead of repeating.
    engine.Step(3);
    EXPECT_NEAR(probe->alpha, 1.0f, 1e-5);  // a clip that ends still shows its last key
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(log.count("\"Nowhere\" has no object at that path"), 1u);  // once, not every frame
    EXPECT_EQ(log.count("has no float field FadeProbe.steps"), 1u);
    EXPECT_FALSE(a->Play("missing"));
}

TEST(AnimationClipReaderTest, BadFilesNameTheKeyAndValue) {
    struct Case {
        const char* json;
        const char* expect;
    };
    // Each text is well-formed JSON that breaks one rule of the clip format, paired with a
    // fragment the error message must contain.
    const Case cases[] = {
        {R"({"curves": [], "speed": 2})", "key \"speed\" = 2: unknown key"},
        {R"({"wrapMode": "bounce", "curves": []})", "key \"wrapMode\" = \"bounce\""},
        {R"({"name": "x"})", "key \"curves\""},
        {R"({"curves": [{"property": "position", "keys": [[0, 1, 2]]}]})",
         "curves[0]: key \"keys[0]\" = [0,1,2]: expected [time, values...] of 4 numbers"},
        {R"({"curves": [{"property": "position", "keys": [[1, 0, 0, 0], [0.5, 1, 1, 1]]}]})", "key times must rise"},
        {R"({"curves": [{"property": "position", "keys": [[-1, 0, 0, 0]]}]})", "key time below 0"},
        {R"({"curves": [{"property": "colour", "keys": [[0, 0, 0, 0]]}]})", "key \"property\" = \"colour\""},
        {R"({"curves": [{"property": "rotation", "interpolation": "bezier", "keys": [[0, 0, 0, 0]]}]})",
         "key \"interpolation\""},
        {R"({"curves": [{"property": "scale", "keys": []}]})", "non-empty array of keys"},
        {R"({"curves": [{"property": "scale", "path": 3, "keys": [[0, 1, 1, 1]]}]})", "key \"path\" = 3"},
        {R"({"curves": [{"component": "UISprite", "property": "alpha", "keys": [[0, "1"]]}]})", "expected a number"},
        {R"([1, 2])", "one JSON object"},
    };
    for (const Case& c : cases) {
        try {
            eng::AnimationClipReader::Read(eng::Json::parse(c.json), "Anim/star.anim.json");
            // Reached only when Read returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const eng::DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Anim/star.anim.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expect), std::string::npos) << what;
        }
    }
}

TEST(AnimationClipReaderTest, ReadsAClipFileThroughResources) {
    auto root = std::filesystem::temp_directory_path() / "td_anim_clip_test";
    // Clears what an interrupted run may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources/Anim");
    std::ofstream(root / "Resources/Anim/pop.anim.json") << R"({"wrapMode": "once", "length": 0.8, "curves": [
        {"path": "", "property": "scale", "interpolation": "smooth", "keys": [[0, 0, 0, 0], [0.3, 1.2, 1.2, 1.2], [0.5, 1, 1, 1]]},
        {"path": "Glow", "property": "rotation", "keys": [[0, 0, 0, 0, 1], [0.5, 0, 0.7071068, 0, 0.7071068]]}]})";
    std::ofstream(root / "Resources/Anim/broken.anim.json") << R"({"curves": [)";
    // Kept so that the root can be put back at the end; the asset root is shared by the whole
    // process.
    auto previous = eng::Paths::assetRoot();
    eng::Paths::setAssetRoot(root);
    {
        eng::Engine engine;
        auto pop = eng::Resources::Load<eng::AnimationClip>("Anim/pop");
        ASSERT_TRUE(pop);
        // The file has no "name" key, so the name comes from the file name without .anim.json.
        EXPECT_EQ(pop->clipName(), "pop");
        EXPECT_FLOAT_EQ(pop->length(), 0.8f);  // set by the file, past the last key
        EXPECT_EQ(pop->wrapMode, eng::WrapMode::Once);
        ASSERT_EQ(pop->curves().size(), 2u);
        // Curves keep the order of the file, so index 1 is Glow. std::get throws if the track is
        // of another kind. The key at 0.5 s, (0, 0.7071068, 0, 0.7071068), is a quarter turn about
        // y.
        const auto& rot = std::get<eng::RotationTrack>(pop->curves()[1].track);
        EXPECT_NEAR(eng::Math::Angle(rot.Evaluate(0.5f), eng::Math::Euler(0, 90, 0)), 0.0f, 0.01f);
        eng::LogCapture log;
        // The file stops in the middle of its array. Load answers with null and a log line naming
        // the file, and lets no exception out.
        EXPECT_FALSE(eng::Resources::Load<eng::AnimationClip>("Anim/broken"));
        EXPECT_TRUE(log.contains("broken.anim.json"));
    }
    eng::Paths::setAssetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
