// The game's own scenes: a frame of the main menu drawn with GL at 1280x720 (run
// under Xvfb: Mesa's llvmpipe) and a headless level load after the first. A
// scratch data folder and a scripted host stand in for the player's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGl.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/StandardModules.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlBackend.h"
#include "profile/constant/MyEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The player's folder and host for one benchmark; gone with it.
class Profile {
public:
    explicit Profile(const char* name)
        : dir_(fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        eng::Paths::setDataDir(dir_);
        eng::Paths::setAssetRoot(TD_ASSET_ROOT);
        eng::PrefStore::resetGlobal(dir_ / "prefs.db");
        eng::Log::setStderr(false);
        auto host = std::make_shared<eng::ScriptedHost>();
        host->answer("getTime", int32_t{20260504});
        host->answer("getDeviceId", std::string("bench"));
        host->answer("getAndroidVersion", int32_t{12});
        host->answer("CanShowVideo", false);
        host->answer("isFullScreenSmallIsShowing", false);
        eng::Host::install(host);
        auto& env = Corvel::Constant::MyEnvironment::GetInstance();
        env.NoviceguidanceFinish();
        env.yindaojiesu();
        env.setCharacter(1);
        env.setScene(1);
        env.setLv(1);
    }
    ~Profile() {
        eng::Host::install(nullptr);
        eng::PrefStore::resetGlobal();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path dir_;
};

// The main menu as it stands after start-up, one whole engine frame an iteration;
// "sprite_draws" counts the 2D layer's draw calls.
void BM_MenuFrameGl1280x720(benchmark::State& state) {
    Profile profile("td-menu-bench");
    eng::GlBackendDesc d;
    d.window.vsync = false;
    d.window.hidden = true;
    d.present = false;
    d.targetWidth = 1280;
    d.targetHeight = 720;
    auto gl = bench::GlOrSkip(state, d);
    if (!gl) return;
    eng::GlBackend* backend = gl.get();
    {
        eng::Engine engine(eng::EngineConfig{.headless = false, .headlessFrameTime = 1.0f / 60.0f});
        engine.AddModule(std::make_unique<eng::RenderModule>(std::move(gl)));
        eng::InstallStandardModules(engine);
        engine.LoadScene("Main");
        engine.Step(30);  // the page is up, its tweens done
        for (auto _ : state) engine.Step(1);
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["sprite_draws"] = backend->spriteDraws();
    }
}
BENCHMARK(BM_MenuFrameGl1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Level 1-1 loaded again and again, headless, as the "next" and "again" buttons
// do: from the request to the level's first frame. The first load, which fills
// the caches, is left out.
void BM_LevelLoadHeadless(benchmark::State& state) {
    Profile profile("td-load-bench");
    {
        eng::HeadlessRunner run;
        if (!run.LoadScene("Playing")) {
            state.SkipWithError("level 1-1 did not load");
            for (auto _ : state) {
            }
            return;
        }
        run.Step(2);
        for (auto _ : state) {
            if (!run.LoadScene("Playing")) state.SkipWithError("level 1-1 did not load");
            state.PauseTiming();
            run.Step(2);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LevelLoadHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
