// The automated player's runs of the levels, headless, as a Markdown table: its time
// against the level's target (the share), its knock-downs and lost lives, and
// whether the naive runner (run on, jump at gaps, never wait) is hit:
//   build/release/tools/level_runs [--assets DIR] [--scene N] [--rate]
// Every level of the four scenes, or of scene N. Headless runs are deterministic, so
// a table is the same from run to run of the same build and levels. With --rate only
// the automated player plays, and the last line gives its game time against the wall
// time it took, loads and engine start-up included (the real-time factor).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/host/Host.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/constant/MyEnvironment.h"
#include "tests/support/AutoPlayer.h"
#include "tools/ShotKit.h"

namespace fs = std::filesystem;

namespace {

// Game time of the runs so far (every frame from the load on) and the wall time they took.
double g_gameSeconds = 0;
double g_wallSeconds = 0;

// Loads the level in a fresh engine and plays it; false when it did not load.
bool Play(int scene, int level, bool naive, int& target, AutoPlayer::Result& out) {
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    struct Clock {
        std::chrono::steady_clock::time_point start;
        int& frames;
        ~Clock() {
            g_gameSeconds += frames / 60.0;
            g_wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    } clock{start, frames};
    auto& env = Corvel::Constant::MyEnvironment::GetInstance();
    env.setScene(scene);
    env.setLv(level);
    env.setCharacter(1);
    eng::HeadlessRunner run;
    if (!run.LoadScene("Playing")) return false;
    run.Step(10);  // the markers register and are sorted on the seventh frame
    GameController* g = GameController::instance.get();
    if (!g || !g->playerController) return false;
    target = g->current_time;
    AutoPlayer player(run.engine());
    player.naive = player.stopAtHit = naive;
    out = player.Play(static_cast<float>(target));
    frames = static_cast<int>(eng::Time::frameCount());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = "assets";
    int only = 0;
    bool rate = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--rate") {
            rate = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "level_runs: %s needs a value\n", argv[i]);
            return 2;
        }
        if (key == "--assets") {
            assets = argv[i + 1];
        } else if (key == "--scene") {
            only = std::atoi(argv[i + 1]);
            if (only < 1 || only > 4) {
                std::fprintf(stderr, "level_runs: --scene takes 1 to 4, not %s\n", argv[i + 1]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "level_runs: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    fs::path data;
    if (!shots::UseFolders("level_runs", assets, data)) return 2;
    eng::Log::setStderr(false);
    shots::InstallHost(20260501)->setRecording(false);

    int rc = 0;
    std::printf("| level | time / target (share) | knock-downs | lives lost | naive runner |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int scene = only ? only : 1; scene <= (only ? only : 4); ++scene)
        for (int level = 1; level <= 10; ++level) {
            int target = 0;
            AutoPlayer::Result good, naive;
            if (!Play(scene, level, false, target, good) || (!rate && !Play(scene, level, true, target, naive))) {
                std::fprintf(stderr, "level_runs: level %d-%d did not load\n", scene, level);
                rc = 1;
                continue;
            }
            const char* hit = rate                   ? "-"
                              : naive.deaths > 0     ? "falls or dies"
                              : naive.knockdowns > 0 ? "knocked down"
                                                     : "unhurt";
            std::printf("| %d-%d | %s%.1f s / %d s (%.1f%%) | %d | %d | %s |\n", scene, level,
                        good.won ? "" : "NOT WON ", good.seconds, target,
                        100 * good.seconds / static_cast<float>(target), good.knockdowns, good.deaths, hit);
            std::fflush(stdout);
            if (!good.won) rc = 1;
        }
    if (rate)
        std::printf("\n%.1f s of game time in %.2f s: %.1fx real time\n", g_gameSeconds, g_wallSeconds,
                    g_gameSeconds / g_wallSeconds);
    eng::Host::install(nullptr);
    fs::remove_all(data);
    return rc;
}
