// Drawing costs: a level-sized scene (about 300 meshes, one skinned character, two
// particle systems) at 1280x720, drawn with GL (run under Xvfb: Mesa's llvmpipe)
// and headless (visibility, skinning and particles only). "fps" is frames per
// second of whole engine frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "bench/BenchGl.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/gl/GlBackend.h"

namespace {

std::shared_ptr<eng::Material> mat(const char* shader, eng::Color c) {
    auto m = std::make_shared<eng::Material>(eng::Shader::find(shader));
    m->setColor(c);
    return m;
}

// A character: a capsule of 24 x 20 segments over a chain of 12 bones.
eng::Transform* character(std::shared_ptr<eng::Material> m) {
    auto mesh = eng::MeshPrimitives::capsule(0.4f, 1.8f, 24, 10);
    constexpr int kBones = 12;
    std::vector<eng::BoneWeight> w;
    for (const auto& v : mesh->vertices()) {
        float f = std::clamp((v.y + 0.9f) / 1.8f * (kBones - 1), 0.0f, static_cast<float>(kBones - 1) - 1e-3f);
        int b = static_cast<int>(f);
        w.push_back({.boneIndex0 = b, .boneIndex1 = b + 1, .weight0 = 1 - (f - b), .weight1 = f - b});
    }
    mesh->setBoneWeights(w);
    auto* root = new eng::GameObject("Character");
    std::vector<eng::Ref<eng::Transform>> bones;
    std::vector<glm::mat4> binds;
    eng::Transform* parent = root->transform();
    for (int b = 0; b < kBones; ++b) {
        auto* bone = new eng::GameObject("bone" + std::to_string(b));
        bone->transform()->SetParent(parent, false);
        bone->transform()->setLocalPosition({0, b == 0 ? -0.9f : 1.8f / (kBones - 1), 0});
        bones.emplace_back(bone->transform());
        binds.push_back(bone->transform()->worldToLocalMatrix());
        parent = bone->transform();
    }
    mesh->setBindposes(binds);
    auto* skin = new eng::GameObject("Body");
    auto* smr = skin->AddComponent<eng::SkinnedMeshRenderer>();
    smr->sharedMesh = mesh;
    smr->bones = bones;
    smr->setSharedMaterial(std::move(m));
    return root->transform();
}

struct Level {
    eng::Transform* runner = nullptr;
    eng::Camera* camera = nullptr;
    std::vector<eng::Transform*> bones;
};

// A lane of obstacles along -x, as levels are laid out: 300 meshes of three shapes
// in six materials, a lit ground, two particle systems and the runner.
Level buildLevel() {
    Level l;
    auto* sun = new eng::GameObject("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>();
    std::shared_ptr<eng::Mesh> shapes[] = {eng::MeshPrimitives::box(), eng::MeshPrimitives::cylinder(),
                                           eng::MeshPrimitives::sphere()};
    std::shared_ptr<eng::Material> mats[6];
    for (int i = 0; i < 6; ++i)
        mats[i] = mat(eng::ShaderLibrary::kDiffuse, {0.3f + 0.1f * i, 0.8f - 0.1f * i, 0.4f + 0.05f * i, 1});
    for (int i = 0; i < 300; ++i) {
        auto* g = new eng::GameObject("piece" + std::to_string(i));
        float x = -static_cast<float>(i / 3) * 2.0f;
        g->transform()->setPosition({x, static_cast<float>(i % 3) * 0.4f - 0.5f, static_cast<float>(i % 3 - 1) * 2.5f});
        g->transform()->setLocalScale({1.5f, 0.6f + 0.3f * static_cast<float>(i % 4), 1.5f});
        g->AddComponent<eng::MeshFilter>()->sharedMesh = shapes[i % 3];
        g->AddComponent<eng::MeshRenderer>()->setSharedMaterial(mats[i % 6]);
    }
    auto* ground = new eng::GameObject("ground");
    ground->transform()->setPosition({-100, -1, 0});
    ground->transform()->setLocalScale({22, 1, 2});
    ground->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshPrimitives::plane();
    ground->AddComponent<eng::MeshRenderer>()->setSharedMaterial(
        mat(eng::ShaderLibrary::kDiffuse, {0.5f, 0.5f, 0.5f, 1}));
    for (int i = 0; i < 2; ++i) {
        auto* fx = new eng::GameObject("fx" + std::to_string(i));
        fx->transform()->setPosition({-10.0f - 30.0f * i, 0, 0});
        fx->transform()->setEulerAngles({-90, 0, 0});
        auto* ps = fx->AddComponent<eng::ParticleSystem>();
        ps->emissionRate = 60;
        ps->startLifetime = 2;
        ps->startSize = 0.3f;
        ps->startSpeed = 3;
        ps->gravityModifier = 0.3f;
        ps->setSharedMaterial(mat(i ? eng::ShaderLibrary::kParticlesAdditive : eng::ShaderLibrary::kParticlesAlpha,
                                  {1, 0.7f, 0.3f, 0.8f}));
    }
    l.runner = character(mat(eng::ShaderLibrary::kDiffuse, {1, 0.9f, 0.2f, 1}));
    for (auto* t = l.runner; t->childCount() > 0; t = t->GetChild(0)) l.bones.push_back(t->GetChild(0));
    auto* cam = new eng::GameObject("Main Camera");
    cam->setTag("MainCamera");
    l.camera = cam->AddComponent<eng::Camera>();
    l.camera->farClipPlane = 60;
    return l;
}

// One frame of play: the runner moves and sways; the camera follows it, or (overview)
// looks down on the whole level so that every piece is drawn.
void advance(Level& l, int frame, bool overview) {
    float x = -std::fmod(static_cast<float>(frame) * 0.1f, 180.0f);
    l.runner->setPosition({x, 0, 0});
    for (size_t b = 0; b < l.bones.size(); ++b)
        l.bones[b]->setLocalEulerAngles(
            {0, 0, 8.0f * std::sin(static_cast<float>(frame) * 0.2f + static_cast<float>(b))});
    if (overview) {
        l.camera->farClipPlane = 500;
        l.camera->transform()->setPosition({40, 60, 0});
        l.camera->transform()->LookAt(glm::vec3(-100, 0, 0));
        return;
    }
    l.camera->transform()->setPosition({x + 1, 3, 7});
    l.camera->transform()->LookAt(glm::vec3(x, 0.5f, 0));
}

void runFrames(benchmark::State& state, eng::Engine& engine, eng::RenderModule& render) {
    bool overview = state.range(0) != 0;
    Level level = buildLevel();
    if (state.range(1) != 0) {
        // The still pieces and the ground merged, as a level build does.
        std::vector<eng::GameObject*> still;
        for (auto* g : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (g->name().rfind("piece", 0) == 0 || g->name() == "ground") still.push_back(g);
        eng::CombineStatic(still);
    }
    int frame = 0;
    for (int i = 0; i < 30; ++i) {  // warm up: uploads, particles at their steady count
        advance(level, frame++, overview);
        engine.Step(1);
    }
    for (auto _ : state) {
        advance(level, frame++, overview);
        engine.Step(1);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawItems"] = render.stats().drawItems;
    state.counters["visible"] = render.stats().visibleRenderers;
}

void BM_LevelFrameGl1280x720(benchmark::State& state) {
    eng::GlBackendDesc d;
    d.window.vsync = false;  // measure the work, not the display's rate
    auto gl = bench::GlOrSkip(state, d);
    if (!gl) return;
    eng::Engine engine(eng::EngineConfig{.headlessFrameTime = 1.0f / 60.0f});
    auto* render =
        static_cast<eng::RenderModule*>(engine.AddModule(std::make_unique<eng::RenderModule>(std::move(gl))));
    runFrames(state, engine, *render);
}
// First argument 0: the follow camera of play; 1: the whole level in view. Second: 1
// with the still pieces merged (StaticBatch.h).
BENCHMARK(BM_LevelFrameGl1280x720)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

void BM_LevelFrameHeadless(benchmark::State& state) {
    eng::Engine engine(eng::EngineConfig{.headlessFrameTime = 1.0f / 60.0f});
    auto* render = static_cast<eng::RenderModule*>(
        engine.AddModule(std::make_unique<eng::RenderModule>(std::make_unique<eng::HeadlessBackend>())));
    runFrames(state, engine, *render);
}
BENCHMARK(BM_LevelFrameHeadless)->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The backend alone, per draw: N items of three meshes in six materials (every
// tenth one blended, every seventh mirrored) and one mesh whose vertices move
// each frame, into a small off-screen target so that filling pixels costs
// little. "us/draw" is the main thread's time per draw; "issued" and "skipped"
// count GL state calls per draw made and cut short by the state cache.
void BM_GlDraws(benchmark::State& state) {
    eng::GlBackendDesc d;
    d.window.vsync = false;
    d.window.hidden = true;
    d.present = false;
    d.targetWidth = d.targetHeight = 64;
    auto gl = bench::GlOrSkip(state, d);
    if (!gl) return;
    std::shared_ptr<eng::Mesh> shapes[] = {eng::MeshPrimitives::box(), eng::MeshPrimitives::cylinder(),
                                           eng::MeshPrimitives::sphere()};
    std::shared_ptr<eng::Material> mats[6];
    for (int i = 0; i < 6; ++i)
        mats[i] = mat(i == 5 ? eng::ShaderLibrary::kTransparentDiffuse : eng::ShaderLibrary::kDiffuse,
                      {0.2f * i, 0.5f, 0.5f, 1});
    auto moving = eng::MeshPrimitives::capsule(0.4f, 1.8f, 24, 10);
    const auto rest = moving->vertices();
    eng::CameraPass pass;
    pass.width = pass.height = 64;
    pass.light.enabled = true;
    const auto n = static_cast<size_t>(state.range(0));
    for (size_t i = 0; i + 1 < n; ++i) {
        glm::mat4 m(1.0f);
        m[3] = glm::vec4(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10 % 10) - 5.0f, 20.0f, 1.0f);
        if (i % 7 == 0) m[0][0] = -1.0f;
        pass.items.push_back({shapes[i % 3], 0, i % 10 == 9 ? mats[5].get() : mats[i % 5].get(), m});
    }
    pass.items.push_back({moving, 0, mats[0].get(), glm::mat4(1.0f)});
    // Everything in view: x and y over -5..5, depth 20 inside the clip range.
    pass.projection[0][0] = pass.projection[1][1] = 0.15f;
    pass.projection[2][2] = 0.01f;
    int frame = 0;
    auto draw = [&] {
        auto v = rest;
        for (auto& p : v) p.x += 0.01f * static_cast<float>(frame % 10);
        moving->setVertices(std::move(v));
        ++frame;
        gl->beginFrame();
        gl->drawCamera(pass);
        gl->endFrame();
    };
    for (int i = 0; i < 5; ++i) draw();  // uploads
    auto before = gl->stateCounts();
    for (auto _ : state) draw();
    auto after = gl->stateCounts();
    double draws = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["us/draw"] =
        benchmark::Counter(draws / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["issued"] = static_cast<double>(after.issued - before.issued) / draws;
    state.counters["skipped"] = static_cast<double>(after.skipped - before.skipped) / draws;
}
BENCHMARK(BM_GlDraws)->Arg(20)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
