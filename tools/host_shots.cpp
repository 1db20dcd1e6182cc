// Screenshots of the desktop host's pages over a game screen, drawn in a window
// (under Xvfb on a machine without a display):
//   xvfb-run -s "-screen 0 1280x720x24" build/dev/tools/host_shots [--assets DIR] [--out DIR]
// writes DIR/host_advert.png (the corner notices of an advert and the feature
// view), DIR/host_store.png (the store dialog of diamond pack 3) and
// DIR/host_video.png (the rewarded-video countdown). Saved data goes to a scratch
// folder that is removed afterwards.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/StandardModules.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiHostPresenter.h"
#include "tools/ShotKit.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTool[] = "host_shots";

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = "assets", out = ".";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--assets" || a == "--out") && i + 1 < argc) {
            (a == "--assets" ? assets : out) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--assets DIR] [--out DIR]\n", argv[0]);
            return 2;
        }
    }
    fs::create_directories(out);
    const fs::path data = fs::temp_directory_path() / ("host-shots-" + std::to_string(::getpid()));
    fs::create_directories(data);
    eng::Paths::setDataDir(data);
    eng::Paths::setAssetRoot(assets);

    eng::DesktopHost::Config config;
    config.products[3] = {"120 diamonds, no adverts", "$4.99"};
    auto host = std::make_shared<eng::DesktopHost>(config, std::make_shared<eng::ui::UiHostPresenter>());
    eng::Host::install(host);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "host_shots: no window: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        eng::Engine engine(eng::EngineConfig{.headless = false});
        eng::InstallStandardModules(engine);
        eng::RenderModule* render = engine.GetModule<eng::RenderModule>();
        engine.LoadScene("RunnerLineup");
        shots::Frames(engine, 10);
        if (!render) {
            rc = 1;
        } else {
            eng::Host::callVoid("showAds");
            eng::Host::callVoid("showFeatureviewRect", int32_t{1});
            shots::Frames(engine, 10);
            if (!shots::Shot(kTool, engine, *render, out / "host_advert.png")) rc = 1;
            eng::Host::callVoid("hideAds");
            eng::Host::callVoid("hideFeatureview");
            eng::Host::callVoid("purchase", int32_t{3});
            shots::Frames(engine, 10);
            if (!shots::Shot(kTool, engine, *render, out / "host_store.png")) rc = 1;
            eng::Host::callVoid("hideAds");
            // Closing the store is the player's; start a video page over it.
            eng::Host::callVoid("ShowVideo");
            shots::Frames(engine, 30);
            if (!shots::Shot(kTool, engine, *render, out / "host_video.png")) rc = 1;
        }
    }
    SDL_Quit();
    eng::Host::install(nullptr);
    fs::remove_all(data);
    return rc;
}
