#pragma once
// Shared set-up of the fuzz targets: assets from the source tree, saved data in a
// private temporary folder, a quiet log, and inputs written to a file for loaders
// that read files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace td::fuzz {

inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("tumbledash-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        // libFuzzer ends a timed run through exit(), so the folder goes with it. The
        // handler keeps its own copy, as `dir` is destroyed before it runs.
        static const auto* const kept = new std::filesystem::path(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*kept, ec);
        });
        eng::Paths::setDataDir(d / "data");
        eng::Paths::setAssetRoot(TD_FUZZ_ASSET_ROOT);
        eng::Log::setStderr(false);
        return d;
    }();
    return dir;
}

inline void setUp() {
    (void)scratch();
}

// The input as a file of the given name in the scratch folder.
inline std::filesystem::path asFile(const uint8_t* data, size_t size, const std::string& name) {
    auto f = scratch() / name;
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return f;
}

}  // namespace td::fuzz
