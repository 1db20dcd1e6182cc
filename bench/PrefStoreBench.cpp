// Cost of the end-of-frame write of the preference store: one transaction holding
// the keys changed in that frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/prefs/PrefStore.h"

namespace {

void BM_PrefFlush(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("td-prefs-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        eng::PrefStore store(dir / "prefs.db");
        // A store the size of a played profile: some three hundred keys.
        for (int i = 0; i < 300; ++i) store.setString("profile_key_" + std::to_string(i), std::to_string(i));
        store.flush();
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

}  // namespace
