// Engine core costs: one frame with many live components; building a template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace {

// Times a frame that updates many small components, and the instantiation of a template read from
// disk. Spin is the load in both: it turns its object a little on each update. Its registration
// lets the template's JSON name the type and set speed.
class Spin : public eng::Component {
    ENG_OBJECT(Spin, eng::Component)
    float speed = 30;
    void Update() override { transform()->Rotate({0, speed * 0.016f, 0}); }
};

}  // namespace

ENG_REGISTER(Spin) { ENG_FIELD(speed); }

namespace {

void BM_FrameWith2000Components(benchmark::State& state) {
    eng::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto* g = new eng::GameObject("o" + std::to_string(i));
        g->AddComponent<Spin>();
        g->AddComponent<Spin>();
    }
    // An untimed first step keeps one-off start-up work of the new components out of the
    // measurement.
    engine.Step(1);
    for (auto _ : state) engine.Step(1);
    state.counters["components"] = 2000;
}
BENCHMARK(BM_FrameWith2000Components)->Unit(benchmark::kMicrosecond);

void BM_Instantiate100ObjectTemplate(benchmark::State& state) {
    auto root = std::filesystem::temp_directory_path() / "td-bench-assets";
    std::filesystem::create_directories(root / "Resources");
    {
        eng::Json children = eng::Json::array();
        for (int i = 0; i < 99; ++i)
            children.push_back({{"name", "c" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"components", {{{"type", "Spin"}, {"speed", i}}}}});
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it. The root and its 99 children make the 100 objects.
        std::ofstream(root / "Resources" / "hundred.prefab.json") << eng::Json{{"children", children}}.dump();
    }
    eng::Paths::setAssetRoot(root);
    eng::Engine engine;
    auto t = eng::Resources::Load<eng::Template>("hundred");
    for (auto _ : state) {
        eng::GameObject* g = eng::Instantiate(*t);
        benchmark::DoNotOptimize(g);
        // Destruction is left untimed, yet must happen each round, or the scene would grow by 100
        // objects per iteration.
        state.PauseTiming();
        eng::DestroyImmediate(g);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_Instantiate100ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
