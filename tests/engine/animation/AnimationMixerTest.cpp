#include <gtest/gtest.h>

#include "engine/animation/AnimationMixer.h"
#include "engine/animation/AnimationTime.h"

namespace {

using eng::WrapMode;

// A clip moving the object's x from `from` to `to` over `length` seconds.
std::shared_ptr<eng::AnimationClip> Slide(const char* name, float from, float to, float length,
                                          WrapMode mode = WrapMode::Default) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->setClipName(name);
    clip->wrapMode = mode;
    eng::Vector3Track t;
    t.keys = {{0, {from, 0, 0}}, {length, {to, 0, 0}}};
    clip->AddCurve({.path = "", .property = eng::AnimatedProperty::Position, .track = t});
    return clip;
}

float X(const eng::AnimationPose& p) {
    return p.BlendVector(0, eng::Vector3{0}).x;
}

TEST(AnimationMixerTest, CrossFadeWeightsAtStartHalfAndFullFadeLength) {
    eng::AnimationMixer m;
    m.Add(Slide("run", 0, 0, 1, WrapMode::Loop), "run");
    m.Add(Slide("idle", 10, 10, 1, WrapMode::Loop), "idle");
    eng::AnimationPose pose;
    m.Play("run");
    m.Update(0.1f, &pose);
    eng::AnimationState* run = m.Find("run");
    eng::AnimationState* idle = m.Find("idle");

    m.CrossFade("idle", 0.3f);
    EXPECT_FLOAT_EQ(run->weight, 1.0f);
    EXPECT_FLOAT_EQ(idle->weight, 0.0f);
    EXPECT_TRUE(m.IsPlaying("idle"));
    EXPECT_FLOAT_EQ(idle->time, 0.0f);

    for (int i = 0; i < 9; ++i) m.Update(1.0f / 60, &pose);  // 0.15 s
    EXPECT_NEAR(run->weight, 0.5f, 1e-5);
    EXPECT_NEAR(idle->weight, 0.5f, 1e-5);
    EXPECT_NEAR(X(pose), 5.0f, 1e-4);  // half of each
    EXPECT_TRUE(m.IsPlaying("run"));

    for (int i = 0; i < 9; ++i) m.Update(1.0f / 60, &pose);  // 0.3 s: done
    EXPECT_FLOAT_EQ(idle->weight, 1.0f);
    EXPECT_FLOAT_EQ(run->weight, 0.0f);
    EXPECT_FALSE(m.IsPlaying("run"));  // faded out clips stop
    EXPECT_FLOAT_EQ(X(pose), 10.0f);

    // Fading back part-way through takes the full length again, from wherever it is.
    m.CrossFade("run", 0.2f);
    m.Update(0.1f, &pose);
    m.CrossFade("idle", 0.2f);
    EXPECT_FALSE(run->fadeTarget() > 0);
    m.Update(0.1f, &pose);
    EXPECT_NEAR(idle->weight, 0.75f, 1e-5);  // from 0.5 to 1 over 0.2 s
    m.Update(0.1f, &pose);
    EXPECT_FLOAT_EQ(idle->weight, 1.0f);
    EXPECT_FALSE(m.IsPlaying("run"));
}

TEST(AnimationMixerTest, WrapModesAtTheEnd) {
    struct Case {
        WrapMode mode;
        float after;  // seconds played of a 1 s clip from x 0 to 10
        float x;
        bool playing;
    };
    const Case cases[] = {
        {WrapMode::ClampForever, 3.0f, 10.0f, true},  // holds its last key, still playing
        {WrapMode::Once, 0.5f, 5.0f, true},
        {WrapMode::Once, 1.5f, 10.0f, false},     // shows the last key on the frame it ends
        {WrapMode::Default, 1.5f, 10.0f, false},  // Default is Once
        {WrapMode::Loop, 1.25f, 2.5f, true},
        {WrapMode::PingPong, 1.25f, 7.5f, true},  // folded back
        {WrapMode::PingPong, 2.25f, 2.5f, true},  // and forward again
    };
    for (const Case& c : cases) {
        eng::AnimationMixer m;
        m.Add(Slide("a", 0, 10, 1, c.mode), "a");
        eng::AnimationPose pose;
        m.Play("a");
        m.Update(c.after, &pose);
        EXPECT_NEAR(X(pose), c.x, 1e-4) << static_cast<int>(c.mode) << " after " << c.after;
        EXPECT_EQ(m.IsPlaying("a"), c.playing) << static_cast<int>(c.mode) << " after " << c.after;
    }
}

TEST(AnimationMixerTest, PingPongTimeFoldsBack) {
    struct Case {
        float time, sampled;
    };
    for (Case c : {Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{1.25f, 0.75f}, Case{1.75f, 0.25f}, Case{2.0f, 0.0f},
                   Case{2.5f, 0.5f}, Case{-0.25f, 0.25f}})
        EXPECT_NEAR(eng::AnimationTime::Wrap(c.time, 1, WrapMode::PingPong), c.sampled, 1e-5) << c.time;
    EXPECT_NEAR(eng::AnimationTime::Wrap(2.5f, 2, WrapMode::Loop), 0.5f, 1e-5);
    EXPECT_NEAR(eng::AnimationTime::Wrap(-0.5f, 2, WrapMode::Loop), 1.5f, 1e-5);
    EXPECT_EQ(eng::AnimationTime::Wrap(7, 2, WrapMode::ClampForever), 2.0f);
    EXPECT_EQ(eng::AnimationTime::Wrap(3, 0, WrapMode::Loop), 0.0f);  // an empty clip stays at 0
}

TEST(AnimationMixerTest, PlayBlendSpeedAndStop) {
    eng::AnimationMixer m;
    m.Add(Slide("a", 0, 10, 1, WrapMode::Loop), "a");
    m.Add(Slide("b", 20, 20, 1, WrapMode::Loop), "b");
    eng::AnimationPose pose;
    m.Play("a");
    m.Update(0.5f, &pose);
    m.Play("a");  // already playing: goes on, no rewind
    EXPECT_FLOAT_EQ(m.Find("a")->time, 0.5f);
    m.Find("a")->speed = 2;
    m.Update(0.1f, &pose);
    EXPECT_NEAR(X(pose), 7.0f, 1e-4);

    // Two clips at full weight share the pose equally.
    m.Blend("b", 1, 0);
    m.Update(0, &pose);
    EXPECT_NEAR(X(pose), (7.0f + 20.0f) / 2, 1e-4);
    // A clip alone at half weight leaves the other half to the rest value.
    m.Stop("a");
    m.Blend("b", 0.5f, 0);
    m.Update(0, &pose);
    EXPECT_NEAR(pose.BlendVector(0, {4, 0, 0}).x, 12.0f, 1e-4);

    m.Play("b");
    EXPECT_FALSE(m.IsPlaying("a"));
    m.Stop();
    EXPECT_FALSE(m.isPlaying());
    EXPECT_FALSE(m.Play("missing"));
    m.Update(0.1f, &pose);
    EXPECT_EQ(pose.value(0).weight, 0.0f);  // nothing playing: nothing written
}

TEST(KeyTrackTest, Interpolations) {
    eng::FloatTrack t;
    t.keys = {{0, 0}, {1, 10}, {2, 0}};
    struct Case {
        eng::Interpolation interp;
        float time, value;
    };
    const Case cases[] = {
        {eng::Interpolation::Step, 0.9f, 0},          {eng::Interpolation::Step, 1.0f, 10},
        {eng::Interpolation::Linear, 0.25f, 2.5f},    {eng::Interpolation::Linear, 1.5f, 5},
        {eng::Interpolation::Smooth, 0.5f, 5},  // flat at the ends and at the peak: an ease
        {eng::Interpolation::Smooth, 0.25f, 1.5625f}, {eng::Interpolation::Linear, -1, 0},
        {eng::Interpolation::Linear, 9, 0},
    };
    for (const Case& c : cases) {
        t.interpolation = c.interp;
        if (c.interp == eng::Interpolation::Smooth) t.ComputeSmoothTangents();
        EXPECT_NEAR(t.Evaluate(c.time), c.value, 1e-4) << static_cast<int>(c.interp) << " at " << c.time;
    }
    // Explicit tangents: a straight line of slope 10 described by a cubic.
    eng::FloatTrack cubic;
    cubic.interpolation = eng::Interpolation::Cubic;
    cubic.keys = {{0, 0, 10, 10}, {1, 10, 10, 10}};
    EXPECT_NEAR(cubic.Evaluate(0.3f), 3.0f, 1e-4);

    // Rotations take the short way even when the keys sit on opposite hemispheres.
    eng::RotationTrack r;
    r.keys = {{0, eng::Math::Euler(0, 170, 0)}, {1, -eng::Math::Euler(0, -170, 0)}};
    eng::AlignHemispheres(r);
    EXPECT_NEAR(eng::Math::Angle(r.Evaluate(0.5f), eng::Math::Euler(0, 180, 0)), 0.0f, 0.05f);
}

}  // namespace
