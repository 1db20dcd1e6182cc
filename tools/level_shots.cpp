// Screenshots of the runner on a level of each scene, drawn by the game in a window
// (run it under Xvfb on a machine without a display):
//   xvfb-run -s "-screen 0 1280x720x24" build/dev/tools/level_shots [--assets DIR] [--out DIR]
//       [--pick SCENE LEVEL SECONDS NAME]... [--endless SECONDS NAME] [--bare]
// writes DIR/level-N.png for scenes 1 to 4: the automated player runs the level
// for a few seconds from the first touch and the picture is taken mid-run. With
// --pick, only the levels asked for, as DIR/NAME.png; SECONDS 0 plays to the win
// and takes the picture a second and a half after it. --endless takes one of
// endless mode after SECONDS of running. --bare hides the result page that comes
// up at the win, and its backdrop, so that the picture shows the finish itself.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/StandardModules.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderModule.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/constant/MyEnvironment.h"
#include "tests/support/AutoPlayer.h"
#include "tools/ShotKit.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTool[] = "level_shots";

// Which level of each scene, and how many seconds into it.
struct Pick {
    int scene, level;
    float seconds;
    std::string name;
};
const Pick kPicks[] = {
    {1, 4, 9.5f, "level-1"}, {2, 3, 8.0f, "level-2"}, {3, 4, 6.5f, "level-3"}, {4, 5, 7.0f, "level-4"}};

// The pages that come up over the level at its end, switched off.
void HidePages() {
    std::vector<eng::GameObject*> pages;
    for (eng::GameObject* root : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
        root->VisitHierarchy(false, [&](eng::GameObject& g) {
            if (g.GetComponent("CheckoutPage") || g.GetComponent("VexaBackPage")) pages.push_back(&g);
            return true;
        });
    for (eng::GameObject* page : pages) page->SetActive(false);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = "assets", out = "docs";
    std::vector<Pick> picks;
    bool bare = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--bare") {
            bare = true;
            --i;
        } else if (i + 1 >= argc) {
            std::fprintf(stderr, "level_shots: %s needs a value\n", argv[i]);
            return 2;
        } else if (key == "--assets")
            assets = argv[i + 1];
        else if (key == "--out")
            out = argv[i + 1];
        else if (key == "--pick" && i + 4 < argc) {
            picks.push_back(
                {std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::strtof(argv[i + 3], nullptr), argv[i + 4]});
            i += 3;
        } else if (key == "--endless" && i + 2 < argc) {
            picks.push_back({0, 0, std::strtof(argv[i + 1], nullptr), argv[i + 2]});
            i += 1;
        } else {
            std::fprintf(stderr, "level_shots: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    fs::path data;
    if (!shots::UseFolders(kTool, assets, data)) return 2;
    fs::create_directories(out);

    shots::InstallHost(20260501);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "level_shots: no video: %s\n", SDL_GetError());
        return 1;
    }
    if (picks.empty()) picks.assign(std::begin(kPicks), std::end(kPicks));
    int rc = 0;
    for (const Pick& pick : picks) {
        auto& env = Corvel::Constant::MyEnvironment::GetInstance();
        const bool endless = pick.scene == 0;
        if (!endless) {
            env.setScene(pick.scene);
            env.setLv(pick.level);
        }
        env.setCharacter(1);
        eng::Engine engine(eng::EngineConfig{.headless = false});
        eng::InstallStandardModules(engine);
        eng::RenderModule* render = engine.GetModule<eng::RenderModule>();
        engine.LoadScene(endless ? "Endless" : "Playing");
        engine.Step(10);
        GameController* game = GameController::instance.get();
        if (!render || !game || !game->playerController) {
            std::fprintf(stderr, "level_shots: level %d-%d did not come up (see the log)\n", pick.scene, pick.level);
            rc = 1;
            continue;
        }
        AutoPlayer player(engine);
        if (pick.seconds > 0) {
            player.Play(pick.seconds);
        } else {
            player.Play(static_cast<float>(game->current_time));
            engine.Step(90);
            if (bare) HidePages();
        }
        if (!shots::Shot(kTool, engine, *render, out / (pick.name + ".png"), shots::Clock::Engine)) rc = 1;
    }
    SDL_Quit();
    eng::Host::install(nullptr);
    fs::remove_all(data);
    return rc;
}
