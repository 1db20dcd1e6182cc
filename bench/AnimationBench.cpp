// Animation costs: a rigged character cross-fading between two clips, sampled and
// written to its bones every frame.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationModule.h"

namespace {

// A clip turning and moving each of `bones` chained bones with `keys` smooth keys.
std::shared_ptr<eng::AnimationClip> RigClip(const char* name, int bones, int keys, float phase) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->setClipName(name);
    clip->wrapMode = eng::WrapMode::Loop;
    std::string path;
    for (int b = 0; b < bones; ++b) {
        // Paths grow with the chain: "b0", then "b0/b1", then "b0/b1/b2". They must match the
        // names and nesting of the bones built in BM_CrossFadingRig, or the curves would find no
        // bone to move.
        path += b ? "/b" : "b";
        path += std::to_string(b);
        eng::RotationTrack r;
        eng::Vector3Track p;
        r.interpolation = p.interpolation = eng::Interpolation::Smooth;
        for (int k = 0; k < keys; ++k) {
            // Spreads the keys over 0 to 1 inclusive: 24 keys lie 1/23 apart. At least two keys
            // are needed, as one would divide zero by zero.
            float t = static_cast<float>(k) / static_cast<float>(keys - 1);
            // 6.28 is nearly a full turn, so the last key almost equals the first and the loop has
            // no visible jump.
            r.keys.push_back({t, eng::Math::Euler(0, 30 * std::sin(6.28f * t + phase), 10.0f * b)});
            p.keys.push_back({t, {0, 0.1f * std::cos(6.28f * t + phase), 0.2f}});
        }
        // A quaternion and its negative are the same rotation, so neighbouring keys need matching
        // signs before tangents are computed from their differences.
        eng::AlignHemispheres(r);
        r.ComputeSmoothTangents();
        p.ComputeSmoothTangents();
        clip->AddCurve({.path = path, .property = eng::AnimatedProperty::Rotation, .track = r});
        clip->AddCurve({.path = path, .property = eng::AnimatedProperty::Position, .track = p});
    }
    return clip;
}

void BM_CrossFadingRig(benchmark::State& state) {
    const int bones = static_cast<int>(state.range(0));
    eng::Engine engine;
    eng::AnimationModule::Install(engine);
    auto* runner = new eng::GameObject("Runner");
    eng::Transform* parent = runner->transform();
    for (int b = 0; b < bones; ++b) {
        std::string name = "b";
        name += std::to_string(b);
        auto* bone = new eng::GameObject(name);
        bone->transform()->SetParent(parent);
        parent = bone->transform();
    }
    auto* anim = runner->AddComponent<eng::Animation>();
    anim->AddClip(RigClip("run", bones, 24, 0));
    anim->AddClip(RigClip("idle", bones, 24, 1));
    anim->Play("run");
    int frame = 0;
    for (auto _ : state) {
        // frame is already incremented when compared: counts 0 and 120 see 1 and 121 and fade to
        // "idle", while 60 sees 61 and fades to "run".
        if (frame++ % 60 == 0) anim->CrossFade(frame % 120 == 1 ? "idle" : "run", 0.3f);
        engine.Step(1);
    }
    state.counters["bones"] = bones;
}
BENCHMARK(BM_CrossFadingRig)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
