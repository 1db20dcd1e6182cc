#pragma once
// A GL backend for a benchmark, or the benchmark skipped with the reason when
// there is no display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/gl/GlBackend.h"

namespace bench {

inline std::unique_ptr<eng::GlBackend> GlOrSkip(benchmark::State& state, const eng::GlBackendDesc& desc) {
    try {
        return std::make_unique<eng::GlBackend>(desc);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no GL (run under xvfb-run): ") + e.what()).c_str());
        for (auto _ : state) {
        }
        return nullptr;
    }
}

}  // namespace bench
