// The game's executable: a window by default, or a headless run for N frames.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/LaunchOptions.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/StandardModules.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/ScriptedHost.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiHostPresenter.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/HostProducts.h"

namespace {

// Turns the command line into one run of the game; the parsed settings travel in this struct from
// Parse through main to RunHeadless or RunWindowed. main applies the process-wide settings first
// (folders, launch options, log file), so they are in place before an engine exists. The chosen
// run function then installs a host, loads the first scene and advances frames until the count or
// a quit request ends it. The exit code is 0 for a finished run, 1 for a run that failed, and 2
// for bad arguments or a missing asset folder.
struct Options {
    bool headless = false;
    // Negative means not given, since 0 is a count the parser accepts; a window without a
    // screenshot then runs until it is closed.
    long frames = -1;  // headless: 600 unless given
    std::string scene = "Splash";
    std::string dataDir;
    std::string assets;
    uint64_t seed = 1;
    std::string tier;
    std::string screenshot;  // PNG written after the last frame; then the game ends
    bool offline = false;    // the host reports no server date
};

void PrintHelp() {
    std::puts(
        "usage: tumbledash [options]\n"
        "  --headless          run with no window, GL or audio, on a fixed 1/60 s frame\n"
        "  --frames N          frames to run (headless: default 600; windowed: until closed)\n"
        "  --scene NAME        first scene (default Splash)\n"
        "  --data-dir DIR      saved data folder (default $XDG_DATA_HOME/tumbledash)\n"
        "  --assets DIR        asset folder (default ./assets)\n"
        "  --seed N            seed of the random source (default 1)\n"
        "  --tier high|low     force the device tier\n"
        "  --offline           the host reports no network: no server date, no daily reward\n"
        "  --screenshot FILE   windowed: write the frame to FILE (PNG) after --frames frames (default 60), then quit\n"
        "  --help              this text\n"
        "\n"
        "keys in a level:\n"
        "  Right or D (hold)   run            Left or A (hold)   walk back\n"
        "  Space, Up or W      jump           Down, S or Ctrl    crouch (hold)\n"
        "  right mouse button  jump, wherever the pointer is\n"
        "  Escape              back (pause, close a page)\n"
        "  F11                 full screen and back");
}

// Parses argv; exits with a message on bad input.
Options Parse(int argc, char** argv) {
    Options o;
    // Takes i by reference, so the caller's loop moves past the value as well. Whatever follows is
    // taken as the value, even another flag: "--scene --offline" names a scene "--offline".
    auto need = [&](int& i, const char* flag) -> std::string {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tumbledash: %s needs a value\n", flag);
            std::exit(2);
        }
        return argv[++i];
    };
    // A whole number from 0 to max; anything else (signs, blanks, a value past max,
    // which a narrower type would wrap) stops with a message.
    auto number = [](const std::string& text, const char* flag, long long max) -> long long {
        long long v = -1;
        try {
            size_t used = 0;
            // std::stoll would itself skip leading blanks and accept a sign, so the first
            // character must be a digit before it is called.
            if (!text.empty() && text[0] >= '0' && text[0] <= '9') v = std::stoll(text, &used);
            // std::stoll stops quietly at the first character it can't use: "12x" gives used = 2
            // against a size of 3 and is rejected. Empty text passes this test, but v is still -1
            // and fails the range check below.
            if (used != text.size()) v = -1;
        } catch (const std::exception&) {
            v = -1;  // out of range of long long
        }
        if (v < 0 || v > max) {
            std::fprintf(stderr, "tumbledash: %s wants a whole number from 0 to %lld, not \"%s\"\n", flag, max,
                         text.c_str());
            std::exit(2);
        }
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp();
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            // The limit is that of int, although the field is a long, because both run functions
            // cast the count to int.
            o.frames = static_cast<long>(number(need(i, "--frames"), "--frames", std::numeric_limits<int>::max()));
        } else if (a == "--scene") {
            o.scene = need(i, "--scene");
        } else if (a == "--data-dir") {
            o.dataDir = need(i, "--data-dir");
        } else if (a == "--assets") {
            o.assets = need(i, "--assets");
        } else if (a == "--seed") {
            o.seed = static_cast<uint64_t>(number(need(i, "--seed"), "--seed", std::numeric_limits<long long>::max()));
        } else if (a == "--tier") {
            o.tier = need(i, "--tier");
            // An empty value is refused too, so an empty tier after parsing can only mean that the
            // option was not given.
            if (o.tier != "high" && o.tier != "low") {
                std::fprintf(stderr, "tumbledash: --tier is high or low, not \"%s\"\n", o.tier.c_str());
                std::exit(2);
            }
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--screenshot") {
            o.screenshot = need(i, "--screenshot");
        } else {
            std::fprintf(stderr, "tumbledash: unknown option \"%s\" (see --help)\n", a.c_str());
            std::exit(2);
        }
    }
    // Checked after the loop so that the two options conflict in either order.
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr, "tumbledash: --screenshot needs a window (drop --headless)\n");
        std::exit(2);
    }
    // From here on a screenshot run has a frame limit, which RunWindowed needs to work out the
    // index of the last frame.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 60;
    return o;
}

// The window's host: the desktop stand-in for the phone's services, its pages
// drawn by the widget toolkit, its store naming the catalogue's packs.
void InstallDesktopHost(const Options& o) {
    eng::DesktopHost::Config config;
    config.offline = o.offline;
    // The product table is asked for at each lookup, not captured once, and a product id that is
    // not in it gives nullopt.
    config.lookup = [](int product) -> std::optional<eng::DesktopHost::Product> {
        auto products = HostProducts::forDesktop(Corvel::Constant::MyEnvironment::GetInstance());
        auto it = products.find(product);
        if (it == products.end()) return std::nullopt;
        return it->second;
    };
    eng::Host::install(
        std::make_shared<eng::DesktopHost>(std::move(config), std::make_shared<eng::ui::UiHostPresenter>()));
}

// Headless runs have nobody to close a page: a scripted host gives the date and
// the device id and offers no adverts, videos or purchases.
void InstallHeadlessHost(const Options& o) {
    auto host = std::make_shared<eng::ScriptedHost>();
    host->setRecording(false);  // nobody reads the log, and a long run would keep every call
    // Copied to a local so the stored answer holds its own flag and does not refer to the Options.
    const bool offline = o.offline;
    host->answerWith("getTime", [offline](const eng::HostValue&) -> eng::HostValue {
        if (offline) return int32_t{-1};
        eng::DateTime now = eng::WallClock::current();
        // Packs the date into decimal digits as year, month, day: 4 May 2026 becomes 20260000 +
        // 500 + 4 = 20260504. The offline answer of -1 can't be mistaken for such a date.
        return static_cast<int32_t>(now.year * 10000 + now.month * 100 + now.day);
    });
    host->answer("getDeviceId", std::string("headless"));
    host->answer("getAndroidVersion", int32_t{12});
    host->answer("CanShowVideo", false);
    host->answer("isFullScreenSmallIsReady", false);
    host->answer("isFullScreenSmallIsShowing", false);
    eng::Host::install(std::move(host));
}

int RunHeadless(const Options& o) {
    InstallHeadlessHost(o);
    eng::HeadlessRunner runner(eng::EngineConfig{.seed = o.seed});
    if (!runner.LoadScene(o.scene)) {
        std::fprintf(stderr, "tumbledash: scene \"%s\" could not be loaded\n", o.scene.c_str());
        return 1;
    }
    long frames = o.frames < 0 ? 600 : o.frames;
    // Loading the scene accounts for the first frame, so one is taken off: 600 gives Step(599),
    // while 0 and 1 both give Step(0).
    runner.Step(static_cast<int>(frames > 1 ? frames - 1 : 0));
    std::printf("tumbledash: ran %s\n", runner.Summary().c_str());
    eng::Host::install(nullptr);
    return 0;
}

int RunWindowed(const Options& o) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tumbledash: no window: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        // The enclosing block ends the engine's life before SDL_Quit, so its modules are torn down
        // while SDL is still running.
        eng::Engine engine(eng::EngineConfig{.headless = false, .seed = o.seed});
        eng::RenderModule* render = nullptr;
        // Caught here rather than in main so that a failed start still reaches SDL_Quit. render
        // stays null, which skips the game below, and rc carries the failure.
        try {
            eng::InstallStandardModules(engine);
            render = engine.GetModule<eng::RenderModule>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tumbledash: no window: %s\n", e.what());
            rc = 1;
        }
        if (render) {
            InstallDesktopHost(o);
            // The frame index counts from zero: the default of 60 frames asks for index 59, the
            // last one the loop runs.
            if (!o.screenshot.empty()) render->RequestScreenshot(o.screenshot, static_cast<int>(o.frames) - 1);
            engine.LoadScene(o.scene);
            // Read after LoadScene so that the time spent in that call does not end up in the
            // first frame's dt.
            auto last = std::chrono::steady_clock::now();
            long frame = 0;
            while (!engine.quitRequested() && (o.frames < 0 || frame < o.frames)) {
                auto now = std::chrono::steady_clock::now();
                float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                engine.Tick(dt);
                ++frame;
                // Cap at the target frame rate.
                int fps = eng::Time::targetFrameRate() > 0 ? eng::Time::targetFrameRate() : 60;
                // Measured from the same now that began the frame, so it covers the tick. At 60
                // frames a second a tick of 4.7 ms leaves about 11.97 ms, and the cast below cuts
                // that to SDL_Delay(11).
                float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
                float wait = 1.0f / static_cast<float>(fps) - spent;
                // The test also protects the cast: a slow frame makes wait negative, and
                // converting a negative float to an unsigned type is undefined.
                if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
            }
            // Covers a request that the loop did not fulfil, for example because the player quit
            // before the chosen frame. Only this late save can turn a failed write into exit code
            // 1.
            if (!o.screenshot.empty() && render->screenshotPending()) rc = render->SaveScreenshot(o.screenshot) ? 0 : 1;
        }
        // Drops the host while the engine still exists, since the engine is destroyed only at the
        // end of this block.
        eng::Host::install(nullptr);
    }
    SDL_Quit();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    if (!o.dataDir.empty()) eng::Paths::setDataDir(o.dataDir);
    // The default is a relative path, so it depends on the folder the game is started from.
    eng::Paths::setAssetRoot(o.assets.empty() ? std::filesystem::path("assets") : std::filesystem::path(o.assets));
    if (!std::filesystem::is_directory(eng::Paths::assetRoot())) {
        std::fprintf(stderr, "tumbledash: no asset folder at %s (use --assets DIR)\n", eng::Paths::assetRoot().c_str());
        return 2;
    }
    if (!o.tier.empty()) eng::LaunchOptions::Set("tier", o.tier);
    eng::LaunchOptions::Set("seed", std::to_string(o.seed));
    // Asks Paths rather than the option, so the log also goes to the default folder when
    // --data-dir is absent. With an empty path no log file is opened.
    if (const auto dataDir = eng::Paths::dataDir(); !dataDir.empty())
        eng::Log::openFile((dataDir / "tumbledash.log").string());
    try {
        return o.headless ? RunHeadless(o) : RunWindowed(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumbledash: stopped: %s\n", e.what());
        return 1;
    }
}
