// Cost of writing the preference store: the waited write of one transaction, and
// the end-of-frame hand-off in play, where the main thread must not wait for the
// disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace {

std::filesystem::path BenchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A store the size of a played profile: some three hundred keys.
void FillProfile(eng::PrefStore& store) {
    for (int i = 0; i < 300; ++i) store.setString("profile_key_" + std::to_string(i), std::to_string(i));
    store.flush();
}

void BM_PrefFlush(benchmark::State& state) {
    auto dir = BenchDir("td-prefs-bench");
    {
        eng::PrefStore store(dir / "prefs.db");
        FillProfile(store);
        const int changed = static_cast<int>(state.range(0));
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int i = 0; i < changed; ++i) store.setString("k" + std::to_string(i), std::to_string(round));
            if (!store.flush()) state.SkipWithError("flush failed");
        }
        state.SetItemsProcessed(state.iterations() * changed);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefFlush)->Arg(2)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of play at 60 frames a second: the play-time clock sets its three
// achievement values every frame, their text changes once a second, and the
// frame's end hands the store's changes on. Timed: the main thread's part of the
// frame end. Counters: the 99th percentile and the worst frame, in microseconds.
void BM_PrefFlushInPlay(benchmark::State& state) {
    auto dir = BenchDir("td-prefs-play-bench");
    std::vector<double> frames;
    {
        eng::PrefStore store(dir / "prefs.db");
        FillProfile(store);
        long frame = 0;
        for (auto _ : state) {
            const std::string seconds = std::to_string(frame / 60);
            ++frame;
            store.setString("PlayTime_Achievement_1", seconds);
            store.setString("PlayTime_Achievement_2", seconds);
            store.setString("PlayTime_Achievement_3", seconds);
            const auto start = std::chrono::steady_clock::now();
            store.flushInBackground();
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["p99_us"] = frames[frames.size() * 99 / 100];
        state.counters["max_us"] = frames.back();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefFlushInPlay)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
