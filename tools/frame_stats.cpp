// Frame times and peak memory of the game in a window, as a player runs it (run it
// under Xvfb on a machine without a display):
//   xvfb-run -s "-screen 0 1280x720x24" build/release/tools/frame_stats [--assets DIR]
//       [--level SCENE LEVEL | --menu] [--seconds N] [--size WxH] [--steps] [--fragments]
// --level (default 1 1) has the automated player run that level from its first
// touch for N seconds of play (default 20) on the game's 1/60 s step; --menu shows
// the main menu for N seconds of real time. Frames run uncapped, as fast as the
// machine draws them.
// Prints the load time, the frame-time median, 99th percentile and maximum in
// milliseconds, and the peak resident memory of the process in MiB. A level run
// also gives the frame of the first touch and the longest frame of the three
// seconds after the win (the checkout page comes up in them), which frame_stats
// plays on for. --steps also splits those frames, and the longest one, into the
// engine's frame steps (milliseconds each), to find what a stall spends its time on.
// Every run gives the draw items a frame; --fragments also counts the fragments
// shaded and those that pass the depth test (GL queries, read back each frame, which
// costs time: leave it out when timing).
#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineModule.h"
#include "engine/Paths.h"
#include "engine/StandardModules.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderModule.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "persistence/FileUtils.h"
#include "profile/constant/MyEnvironment.h"
#include "tests/support/AutoPlayer.h"
#include "tools/ShotKit.h"
#include "tools/ShotWindow.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// One frame's steps: each step's name and the milliseconds until the next step began.
using Steps = std::vector<std::pair<std::string, double>>;

// Stamps the end of every frame; the gaps are the frame times.
class FrameClock : public eng::EngineModule {
public:
    const char* moduleName() const override { return "FrameClock"; }
    int order() const override { return 1000000; }  // after every other module's end of frame
    void FrameBegin() override {
        if (!countFragments || !started_) return;
        if (!queries_[0]) glGenQueries(2, queries_);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries_[0]);
        glBeginQuery(GL_SAMPLES_PASSED, queries_[1]);
        counting_ = true;
    }
    void FrameEnd() override {
        auto now = Clock::now();
        if (started_) {
            times.push_back(Ms(last_, now));
            const int frame = static_cast<int>(times.size()) - 1;
            if (auto* render = eng::RenderModule::current()) drawItems += render->stats().drawItems;
            if (counting_) {
                glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
                glEndQuery(GL_SAMPLES_PASSED);
                GLuint64 shaded = 0, passed = 0;
                glGetQueryObjectui64v(queries_[0], GL_QUERY_RESULT, &shaded);
                glGetQueryObjectui64v(queries_[1], GL_QUERY_RESULT, &passed);
                fragments += static_cast<double>(shaded);
                passedDepth += static_cast<double>(passed);
                counting_ = false;
            }
            GameController* g = GameController::instance.get();
            if (g && g->gamestart && firstTouch < 0) firstTouch = frame, firstTouchSteps = StepTimes(now);
            if (g && g->playerController && g->playerController->win && win < 0) win = frame, winSteps = StepTimes(now);
            if (times.back() >= *std::max_element(times.begin(), times.end())) longestSteps = StepTimes(now);
        }
        marks_.clear();
        last_ = now;
        started_ = true;
    }
    // Hooked to the engine's step observer.
    void Mark(const char* step) { marks_.emplace_back(step, Clock::now()); }
    void Restart() {
        times.clear();
        drawItems = fragments = passedDepth = 0;
        started_ = false;
        firstTouch = win = -1;
        firstTouchSteps.clear(), winSteps.clear(), longestSteps.clear();
    }
    std::vector<double> times;
    int firstTouch = -1, win = -1;  // frame indices, -1 until they happen
    Steps firstTouchSteps, winSteps, longestSteps;
    bool countFragments = false;
    double drawItems = 0, fragments = 0, passedDepth = 0;  // summed over the frames

private:
    Steps StepTimes(Clock::time_point end) const {
        Steps s;
        for (size_t i = 0; i < marks_.size(); ++i)
            s.emplace_back(marks_[i].first, Ms(marks_[i].second, i + 1 < marks_.size() ? marks_[i + 1].second : end));
        return s;
    }
    std::vector<std::pair<const char*, Clock::time_point>> marks_;
    GLuint queries_[2] = {0, 0};
    bool counting_ = false;
    Clock::time_point last_;
    bool started_ = false;
};

void PrintSteps(const char* what, const Steps& steps) {
    if (steps.empty()) return;
    std::printf("frame_stats: %s steps:", what);
    for (const auto& [name, ms] : steps) std::printf(" %s %.2f", name.c_str(), ms);
    std::printf("\n");
}

// Peak resident set of this process, in MiB (VmHWM).
double PeakRssMiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = "assets";
    bool menu = false;
    int scene = 1, level = 1;
    float seconds = 20;
    bool steps = false;
    shots::WindowSize size;
    bool fragments = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--level" && i + 2 < argc) {
            scene = std::atoi(argv[++i]);
            level = std::atoi(argv[++i]);
        } else if (a == "--menu") {
            menu = true;
        } else if (a == "--steps") {
            steps = true;
        } else if (a == "--fragments") {
            fragments = true;
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::strtof(argv[++i], nullptr);
        } else if (!(a == "--size" && i + 1 < argc && shots::ParseSize(argv[++i], size))) {
            std::fprintf(stderr,
                         "usage: %s [--assets DIR] [--level SCENE LEVEL | --menu] [--seconds N] [--size WxH] "
                         "[--steps] [--fragments]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!fs::is_directory(assets / "Resources")) {
        std::fprintf(stderr, "frame_stats: no asset folder at %s\n", assets.c_str());
        return 2;
    }
    const fs::path data = fs::temp_directory_path() / ("td-frame-stats-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    eng::Paths::setDataDir(data);
    eng::Paths::setAssetRoot(fs::absolute(assets));
    eng::PrefStore::resetGlobal(data / "prefs.db");

    shots::InstallHost(20260504);
    auto& env = Corvel::Constant::MyEnvironment::GetInstance();
    env.NoviceguidanceFinish();
    env.yindaojiesu();
    env.setCharacter(1);
    env.setScene(scene);
    env.setLv(level);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "frame_stats: no window: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        eng::Engine engine(eng::EngineConfig{.headless = false});
        shots::OpenWindow(engine, size);
        eng::InstallStandardModules(engine);
        auto* clock = static_cast<FrameClock*>(engine.AddModule(std::make_unique<FrameClock>()));
        if (steps) engine.stepObserver = [clock](const char* step) { clock->Mark(step); };
        clock->countFragments = fragments;
        auto tick = [&, last = Clock::now()]() mutable {
            auto now = Clock::now();
            engine.Tick(std::chrono::duration<float>(now - last).count());
            last = now;
        };
        auto start = Clock::now();
        engine.LoadScene(menu ? "Main" : "Playing");
        tick();
        double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        for (int i = 0; i < 10; ++i) tick();
        clock->Restart();
        if (menu) {
            auto end =
                Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
            while (Clock::now() < end) tick();
        } else if (!GameController::instance || !GameController::instance->playerController) {
            std::fprintf(stderr, "frame_stats: level %d-%d did not come up (see the log)\n", scene, level);
            rc = 1;
        } else {
            const AutoPlayer::Result r = AutoPlayer(engine).Play(seconds);
            if (r.won)
                for (int i = 0; i < 180; ++i) tick();
        }
        const auto& t = clock->times;
        std::printf(
            "frame_stats: %s: load %.1f ms, %zu frames, p50 %.2f ms, p99 %.2f ms, max %.2f ms, peak RSS %.1f MiB\n",
            menu ? "main menu" : ("level " + std::to_string(scene) + "-" + std::to_string(level)).c_str(), loadMs,
            t.size(), Quantile(t, 0.5), Quantile(t, 0.99), t.empty() ? 0.0 : *std::max_element(t.begin(), t.end()),
            PeakRssMiB());
        const double frames = std::max(static_cast<double>(t.size()), 1.0);
        std::printf("frame_stats: %.1f draw items a frame", clock->drawItems / frames);
        if (fragments)
            std::printf(", %.0f fragments shaded and %.0f passing the depth test a frame", clock->fragments / frames,
                        clock->passedDepth / frames);
        std::printf("\n");
        if (!menu && clock->firstTouch >= 0)
            std::printf("frame_stats: first touch frame %.2f ms\n", t[static_cast<size_t>(clock->firstTouch)]);
        if (!menu && clock->win >= 0)
            std::printf("frame_stats: win frame %.2f ms, longest of the 3 s after it %.2f ms\n",
                        t[static_cast<size_t>(clock->win)], *std::max_element(t.begin() + clock->win, t.end()));
        if (steps) {
            PrintSteps("first touch frame", clock->firstTouchSteps);
            PrintSteps("win frame", clock->winSteps);
            PrintSteps("longest frame", clock->longestSteps);
        }
    }
    SDL_Quit();
    eng::Host::install(nullptr);
    fs::remove_all(data);
    return rc;
}
