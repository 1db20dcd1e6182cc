// A level frame in a 1280x720 window: level 1-1 with its scenery, the runner and
// the HUD, drawn with GL (run under Xvfb: Mesa's llvmpipe), timed while the runner
// waits at the start for the first touch. "fps" is whole engine frames per second.
// TD_STATIC_BATCH=0 draws every still piece on its own, for the figures before merging.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/StandardModules.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/render/RenderModule.h"
#include "level/GameController.h"
#include "profile/constant/MyEnvironment.h"

namespace {

void BM_LevelFrameGl(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        state.SkipWithError("no video");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / "td-level-bench";
    fs::remove_all(data);
    fs::create_directories(data);
    eng::Paths::setDataDir(data);
    // TD_BENCH_ASSETS points a kept build at the assets it was built with.
    const char* assets = std::getenv("TD_BENCH_ASSETS");
    eng::Paths::setAssetRoot(fs::path(assets ? assets : TD_ASSET_ROOT));
    auto host = std::make_shared<eng::ScriptedHost>();
    host->answer("getTime", int32_t{20260501});
    host->answer("getDeviceId", std::string("bench"));
    host->answer("getAndroidVersion", int32_t{12});
    host->answer("CanShowVideo", false);
    host->answer("isFullScreenSmallIsShowing", false);
    eng::Host::install(host);
    {
        auto& env = Corvel::Constant::MyEnvironment::GetInstance();
        env.setScene(1);
        env.setLv(1);
        env.setCharacter(1);
        eng::Engine engine(eng::EngineConfig{.headless = false});
        eng::InstallStandardModules(engine);
        eng::RenderModule* render = engine.GetModule<eng::RenderModule>();
        engine.LoadScene("Playing");
        engine.Step(10);
        if (!render || !GameController::instance.get()) {
            state.SkipWithError("the level did not come up");
        } else {
            render->backend().setVsync(false);
            engine.Step(30);
            for (auto _ : state) engine.Tick(1.0f / 60.0f);
            state.counters["fps"] =
                benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            state.counters["drawItems"] = render->stats().drawItems;
        }
    }
    eng::Host::install(nullptr);
    SDL_Quit();
    fs::remove_all(data);
}
BENCHMARK(BM_LevelFrameGl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
