// The in-level effects on the small test level, at 0.25 s a frame: when each one
// shows, how it moves, and the frame it ends on.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/render/MeshRenderer.h"
#include "engine/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "level/effects/ClockParticle.h"
#include "level/effects/DestroyInTime.h"
#include "level/effects/EffectFollow.h"
#include "level/effects/FollowBackground.h"
#include "level/effects/follow.h"
#include "level/effects/Expression.h"
#include "level/effects/FireFlash.h"
#include "level/effects/hawk.h"
#include "level/effects/target.h"
#include "tests/level/LevelFixture.h"

namespace {

class EffectsTest : public LevelTest {
protected:
    // Extends the small level with an emoticon template, listed in the controller's "e", and a
    // rocket. The template sits under an inactive parent, so it does not play by itself; the
    // rocket's particles neither loop nor start on awake, so a burst has to be started by code.
    void SetUp() override {
        LevelTest::SetUp();
        Write("Resources/Effects/Face.mat.json", R"({"color": [1, 1, 1, 1]})");
        // An emoticon that grows for 0.5 s, fades from 1 s and ends at 1.5 s.
        WriteLevelScene("Playing", R"("e": [{"ref": "Faces/Face"}], )", R"(
          {"name": "Faces", "active": false, "children": [
            {"name": "Face", "components": [{"type": "MeshRenderer", "sharedMaterials": ["Effects/Face"]},
                                            {"type": "Expression", "a": 0.5, "b": 1, "c": 1.5}]}]},
          {"name": "Rocket", "position": [3, 0, 0], "components": [
            {"type": "MeshRenderer", "sharedMaterials": ["Effects/Face"]},
            {"type": "ParticleSystem", "duration": 0.5, "loop": false, "playOnAwake": false, "startLifetime": 0.5,
             "emissionRate": 0, "bursts": [{"time": 0, "count": 5}]},
            {"type": "FireFlash"}]},)");
    }

    // Looks at active scene roots alone. The template is a child of Faces and is therefore not
    // counted, while the copies made by showExpression are.
    std::vector<Expression*> faces() {
        std::vector<Expression*> out;
        for (eng::GameObject* g : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* e = g->GetComponent<Expression>(); e && g->activeInHierarchy()) out.push_back(e);
        return out;
    }
};

TEST_F(EffectsTest, AnEmoticonRisesOverTheRunnerFadesAndEndsOnTime) {
    Open("Playing");
    const eng::Vector3 runnerAt = player()->transform()->position();
    game()->showExpression();
    ASSERT_EQ(faces().size(), 1u);
    Expression* face = faces()[0];
    EXPECT_EQ(game()->e_num, 1);
    // tt holds the spot above the runner from which the emoticon drifts, fixed when it appears.
    const eng::Vector3 anchor = runnerAt + eng::Vector3{0, 1.2f, 0.5f};
    EXPECT_NEAR(glm::distance(face->tt, anchor), 0, 1e-4f);

    struct Frame {
        float drifted;  // distance from the anchor
        float alpha;
    };
    // 4 units a second while it grows (to 0.5 s), then 1.6; the fade runs from 1 s to 1.5 s.
    const Frame frames[] = {{1, 1}, {1.4f, 1}, {1.8f, 1}, {2.2f, 1}, {2.6f, 0.5f}, {3, 0}};
    // Each row is one frame. The first covers 4 x 0.25 = 1 unit; at 0.5 s the slower speed already
    // applies, giving 1 + 1.6 x 0.25 = 1.4. At 1.25 s half of the fade has passed, so alpha is
    // 0.5. At 1.5 s it is invisible but still there.
    for (const Frame& f : frames) {
        run().Step(1);
        ASSERT_EQ(faces().size(), 1u);
        const eng::Vector3 at = face->transform()->position();
        EXPECT_NEAR(glm::distance(at, anchor), f.drifted, 1e-3f);
        // The distance alone would also accept a drift downwards.
        EXPECT_GE(at.y, anchor.y) << "it rises";
        EXPECT_NEAR(face->m->color().a, f.alpha, 1e-4f);
    }
    EXPECT_GT(face->transform()->localScale().x, 1) << "it grew";
    run().Step(1);  // 1.75 s: past its end
    EXPECT_TRUE(faces().empty());
    EXPECT_EQ(game()->e_num, 0);
}

TEST_F(EffectsTest, AtMostFourEmoticonsAndTheCountFollowsTheirEnds) {
    Open("Playing");
    for (int i = 0; i < 6; ++i) game()->showExpression();
    EXPECT_EQ(faces().size(), 4u) << "no fifth while four are alive";
    EXPECT_EQ(game()->e_num, 4);
    // One switched off gives its place back, and keeps its anchor when it comes back.
    Expression* off = faces()[0];
    const eng::Vector3 anchor = off->tt;
    // The runner moves away first, so an anchor taken again on switching on would differ from the
    // saved one.
    player()->transform()->setPosition({-8, 1, 0});
    off->gameObject()->SetActive(false);
    // The count follows switching off and on, not just creation and destruction, so a hidden
    // emoticon does not hold one of the four places.
    EXPECT_EQ(game()->e_num, 3);
    off->gameObject()->SetActive(true);
    EXPECT_EQ(game()->e_num, 4);
    EXPECT_EQ(off->tt, anchor);
    // Seven frames are 1.75 s, past the 1.5 s end of all four.
    run().Step(7);
    EXPECT_EQ(game()->e_num, 0);
    game()->showExpression();
    EXPECT_EQ(faces().size(), 1u) << "after they end, a knock-down makes another";
}

TEST_F(EffectsTest, RocketsFlyOnlyAfterTheWinAndRelaunchAfterTheirBurst) {
    Open("Playing");
    FireFlash* rocket = run().Find("Rocket")->GetComponent<FireFlash>();
    auto* mesh = rocket->gameObject()->GetComponent<eng::MeshRenderer>();
    auto* burst = rocket->gameObject()->GetComponent<eng::ParticleSystem>();
    const eng::Vector3 launch = rocket->transform()->position();
    run().Step(4);
    EXPECT_EQ(rocket->transform()->position(), launch) << "nothing before the win";

    player()->win = true;
    EXPECT_GE(rocket->yy, 0.5f);
    EXPECT_LE(rocket->yy, 1.5f);
    // yy is the climb time in seconds, and the burst comes on the first frame that reaches it. A
    // yy of 0.6 gives 2.4, so 3 frames; the rocket moves by whole frames and ends 7.5 units up,
    // not 6.
    const int climb = static_cast<int>(std::ceil(rocket->yy / kFrame));
    run().Step(1);
    EXPECT_NEAR(rocket->transform()->position().y, launch.y + 2.5f, 1e-4f) << "10 units a second";
    run().Step(climb - 1);
    EXPECT_FALSE(mesh->enabled()) << "the rocket hides as it bursts";
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_NEAR(rocket->transform()->position().y, launch.y + 2.5f * static_cast<float>(climb), 1e-3f);
    // The burst lasts about 1 s, 0.5 s of duration and 0.5 s of particle life, so 12 frames (3 s)
    // leave room. The mesh coming back marks the relaunch.
    ASSERT_TRUE(run().StepUntil([&] { return mesh->enabled(); }, 12)) << "relaunched once the burst is over";
    EXPECT_EQ(rocket->transform()->position(), launch);
    for (float channel : {burst->startColor.r, burst->startColor.g, burst->startColor.b}) EXPECT_LE(channel, 0.5f);

    Open("Playing_low");
    EXPECT_EQ(run().Find("Rocket"), nullptr) << "the low tier has no fireworks";
}

TEST_F(EffectsTest, ClockParticlesBurstAtTheirStartThenEveryFifteenToTwentySeconds) {
    Open("Playing");
    auto* holder = new eng::GameObject("Clock");
    auto* ps = holder->AddComponent<eng::ParticleSystem>();
    ps->loop = false;
    // Short and not looping, so each burst is over long before the next and can be counted
    // separately.
    ps->duration = 0.25f;
    ps->playOnAwake = false;
    // Clears any play begun when the component was added, which would otherwise be taken for a
    // burst.
    ps->StopAndClear();
    auto* clock = holder->AddComponent<ClockParticle>();
    clock->startTime = 1;
    std::vector<float> bursts;
    const float opened = eng::Time::time();
    bool was = false;
    // 240 frames are 60 s. Even with the longest gaps the bursts fall near 1, 21 and 42 s, so at
    // least three must be seen.
    for (int i = 0; i < 4 * 60; ++i) {
        run().Step(1);
        // Records the change from silent to playing, so a burst that spans several frames is
        // counted once.
        if (ps->isPlaying() && !was) bursts.push_back(eng::Time::time() - opened);
        was = ps->isPlaying();
    }
    ASSERT_GE(bursts.size(), 3u);
    // Bursts are noticed on whole frames, hence a tolerance of just over one frame of 0.25 s.
    EXPECT_NEAR(bursts[0], 1.25f, 0.26f);
    for (size_t i = 1; i < bursts.size(); ++i) {
        EXPECT_GE(bursts[i] - bursts[i - 1], 15 - 0.01f);
        EXPECT_LE(bursts[i] - bursts[i - 1], 20 + 0.26f);
    }
    clock->setEnabled(false);
    const size_t before = bursts.size();
    // 100 frames are 25 s, more than the longest gap of 20 s, so a clock still running would burst
    // at least once. Only the number of entries matters here, so the pushed value is a plain 0.
    for (int i = 0; i < 4 * 25; ++i) {
        run().Step(1);
        if (ps->isPlaying() && !was) bursts.push_back(0);
        was = ps->isPlaying();
    }
    EXPECT_EQ(bursts.size(), before) << "switched off, it stops";
}

// The small followers and one-shot objects, each against the frame it acts on.
TEST_F(EffectsTest, FollowersAndOneShotsActOnTheirFrames) {
    Open("Playing");
    // A plain object stands in as the target, so the test can place it freely without the runner's
    // own movement.
    eng::Transform* runner = (new eng::GameObject("Pole"))->transform();

    auto* shot = new eng::GameObject("Shot");
    shot->AddComponent<DestroyInTime>();
    // This reference does not keep the object alive; it turns false once the object is destroyed.
    eng::Ref<eng::GameObject> alive = shot;
    run().Step(4);
    EXPECT_TRUE(alive);
    run().Step(1);
    EXPECT_FALSE(alive) << "gone on its fifth frame";

    // A follower without a target removes itself and stays where it was made.
    auto* lost = new eng::GameObject("Lost");
    lost->transform()->setPosition({1, 2, 3});
    lost->AddComponent<follow>();
    // The component goes but its object stays, so the position can still be read.
    run().Step(2);
    EXPECT_EQ(lost->GetComponent<follow>(), nullptr);
    EXPECT_EQ(lost->transform()->position(), (eng::Vector3{1, 2, 3}));

    // The background follows in x only; the effect follower keeps its offset.
    auto* back = new eng::GameObject("Back");
    back->AddComponent<FollowBackground>()->tt = runner;
    auto* spark = new eng::GameObject("Spark");
    spark->transform()->setPosition({0, 5, 0});
    spark->AddComponent<EffectFollow>()->tt = runner->gameObject();
    // The target has left the origin before the followers' first frame. An offset measured then
    // would be (7, 2, -2) and would end at (-2, 6, 0); the start position (0, 5, 0) used as the
    // offset gives (-9, 9, 2).
    runner->setPosition({-7, 3, 2});
    run().Step(1);
    runner->setPosition({-9, 4, 2});
    run().Step(1);
    EXPECT_EQ(back->transform()->position(), (eng::Vector3{-9, 0, 0}));
    EXPECT_NEAR(glm::distance(spark->transform()->position(), eng::Vector3{-9, 9, 2}), 0, 1e-4f)
        << "its start position is its offset from the target";

    // The look-at stands 3 units toward +z of its point, facing it.
    auto* eye = new eng::GameObject("Eye");
    eye->transform()->setPosition({5, 0, 0});
    auto* look = eye->AddComponent<target>();
    look->tt = run().Find("Swing");
    run().Step(1);
    // Read after the step, so the comparison uses where the swing is now.
    const eng::Vector3 point = run().Find("Swing")->transform()->position();
    EXPECT_NEAR(glm::distance(eye->transform()->position(), point + eng::Vector3{0, 0, 3}), 0, 1e-4f);
    // Two unit vectors have a dot product of 1 when they point the same way.
    EXPECT_NEAR(glm::dot(eye->transform()->forward(), glm::normalize(point - eye->transform()->position())), 1, 1e-3f);
}

TEST_F(EffectsTest, TheBirdTakesOffOnItsEleventhFrame) {
    Open("Playing");
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->setClipName("fly");
    clip->setLength(1);
    auto* bird = new eng::GameObject("Bird");
    auto* anim = bird->AddComponent<eng::Animation>();
    auto* h = bird->AddComponent<hawk>();
    // The clip is handed to the hawk and not to the Animation, so the state "fly" read below
    // exists because the hawk added it under the clip's name.
    h->flyAnimation = clip;
    run().Step(10);
    EXPECT_TRUE(h->enabled());
    EXPECT_FALSE(anim->IsPlaying("fly"));
    run().Step(1);
    // It switches itself off once the flight has begun; the looping clip goes on without it. At
    // speed 0.3 one pass of the 1 s clip takes about 3.3 s.
    EXPECT_FALSE(h->enabled());
    ASSERT_TRUE(anim->IsPlaying("fly"));
    EXPECT_FLOAT_EQ(anim->state("fly")->speed, 0.3f);
    EXPECT_EQ(anim->state("fly")->wrapMode, eng::WrapMode::Loop);
}

}  // namespace
