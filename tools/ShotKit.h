#pragma once
// What the screenshot tools share: stepping the game at 60 frames a second,
// clicking a widget by its path, writing a scratch file and saving a shot. Each
// call names the tool, which starts every line it prints.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiDriver.h"

namespace shots {

namespace fs = std::filesystem;

// A stand-in host that answers what the game asks at start-up, installed; date is
// the day the host reports (yyyymmdd).
inline std::shared_ptr<eng::ScriptedHost> InstallHost(int32_t date, bool canShowVideo = false) {
    auto host = std::make_shared<eng::ScriptedHost>();
    host->answer("getTime", date);
    host->answer("getDeviceId", std::string("preview"));
    host->answer("getAndroidVersion", int32_t{12});
    host->answer("CanShowVideo", canShowVideo);
    host->answer("isFullScreenSmallIsShowing", false);
    eng::Host::install(host);
    return host;
}

// Points the game at the asset folder and at a fresh data folder of the tool's own in
// the temp folder (the caller removes `data` at the end); false, said on stderr, when
// the asset folder holds no resources.
inline bool UseFolders(const char* tool, const fs::path& assets, fs::path& data) {
    if (!fs::is_directory(assets / "Resources")) {
        std::fprintf(stderr, "%s: no asset folder at %s\n", tool, assets.c_str());
        return false;
    }
    data = fs::temp_directory_path() / (std::string("td-") + tool + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    eng::Paths::setDataDir(data);
    eng::Paths::setAssetRoot(assets);
    return true;
}

// n frames of 1/60 s, as a window would show them.
inline void Frames(eng::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
}

// How a shot steps the two frames that draw and save it.
enum class Clock { Window, Engine };

// Asks for a picture of the next frame and steps two frames (at 1/60 s, or at the
// engine's own headless frame time); false, said on stderr, when no file came.
inline bool Shot(const char* tool, eng::Engine& engine, eng::RenderModule& render, const fs::path& file,
                 Clock clock = Clock::Window) {
    render.RequestScreenshot(file.string(), 0);
    if (clock == Clock::Engine)
        engine.Step(2);
    else
        Frames(engine, 2);
    if (!fs::exists(file)) {
        std::fprintf(stderr, "%s: no picture written to %s\n", tool, file.c_str());
        return false;
    }
    std::printf("%s: %s\n", tool, file.c_str());
    std::fflush(stdout);
    return true;
}

// Clicks the widget at that path and steps two frames; false, said on stderr, when
// there is no such widget to click.
inline bool Click(const char* tool, eng::Engine& engine, const std::string& path) {
    if (!eng::ui::UiDriver::Click(path)) {
        std::fprintf(stderr, "%s: cannot click %s: %s\n", tool, path.c_str(), eng::ui::UiDriver::lastError().c_str());
        return false;
    }
    Frames(engine, 2);
    return true;
}

// Writes a text file, making its folders.
inline void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace shots
