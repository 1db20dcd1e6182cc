// Screenshots of the main menu, drawn by the game in a window (run it under Xvfb on
// a machine without a display):
//   xvfb-run -s "-screen 0 1280x720x24" build/dev/tools/main_shots [--assets DIR] [--out DIR] [--size WxH]
// writes DIR/main-daily.png (the daily reward on the fourth day of a streak),
// DIR/main-page.png (the menu with the limited offer's countdown),
// DIR/main-shop.png (the shop on its coin tab) and DIR/main-achievements.png (the
// trophies list scrolled to its last rows, with its arrows), and also
// DIR/main-daily-claimed.png, DIR/main-no-offer.png (the menu of a player without the
// offer), DIR/main-settings.png and DIR/main-exit.png (the dialog of the back key).
//
// The game's own scene "Main" is used as it is; the player's progress is written
// into a scratch data folder, and the host is a scripted one that answers the date.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/StandardModules.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UiDriver.h"
#include "persistence/FileUtils.h"
#include "profile/constant/MyEnvironment.h"
#include "tools/ShotKit.h"
#include "tools/ShotWindow.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTool[] = "main_shots";

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = "assets", out = ".";
    shots::WindowSize size;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--assets" || a == "--out") && i + 1 < argc) {
            (a == "--assets" ? assets : out) = argv[++i];
        } else if (!(a == "--size" && i + 1 < argc && shots::ParseSize(argv[++i], size))) {
            std::fprintf(stderr, "usage: %s [--assets DIR] [--out DIR] [--size WxH]\n", argv[0]);
            return 2;
        }
    }
    if (!fs::is_directory(assets / "Resources")) {
        std::fprintf(stderr, "main_shots: no asset folder at %s\n", assets.c_str());
        return 2;
    }
    fs::create_directories(out);
    const fs::path data = fs::temp_directory_path() / ("td-main-shots-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    eng::Paths::setDataDir(data);
    eng::Paths::setAssetRoot(fs::absolute(assets));
    eng::PrefStore::resetGlobal(data / "prefs.db");

    shots::InstallHost(20260504, true);

    // A player past the tutorial on the fourth day of a streak, three stars so far.
    FileUtils& file = FileUtils::getInstance();
    file.WriteFile("server_time_year", 2026);
    file.WriteFile("server_time_month", 5);
    file.WriteFile("server_time_day", 3);
    file.WriteFile("server_Continue_Days", 3);
    auto& env = Corvel::Constant::MyEnvironment::GetInstance();
    env.NoviceguidanceFinish();
    env.yindaojiesu();
    env.setCash(2350);
    env.setDiamond(45);
    env.setPower(7);
    env.setStar(3);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "main_shots: no window: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        eng::Engine engine(eng::EngineConfig{.headless = false});
        shots::OpenWindow(engine, size);
        eng::InstallStandardModules(engine);
        eng::RenderModule* render = engine.GetModule<eng::RenderModule>();
        engine.LoadScene("Main");
        shots::Frames(engine, 30);
        if (!render || !eng::GameObject::Find("UI Root/DateAwardPage")) {
            std::fprintf(stderr, "main_shots: the daily reward did not open (see the log)\n");
            rc = 1;
        } else {
            if (!shots::Shot(kTool, engine, *render, out / "main-daily.png")) rc = 1;
            // Claimed, then the next entry with six more stars: the offer stands.
            if (!shots::Click(kTool, engine, "UI Root/DateAwardPage/Tiles/4/Claim/get_daily_reward")) rc = 1;
            shots::Frames(engine, 30);
            if (!shots::Shot(kTool, engine, *render, out / "main-daily-claimed.png")) rc = 1;
            if (!shots::Click(kTool, engine, "DateAwardPage_Quit")) rc = 1;
            shots::Frames(engine, 10);
            if (!shots::Shot(kTool, engine, *render, out / "main-no-offer.png")) rc = 1;
            env.setStar(9);
            engine.LoadScene("Main");
            shots::Frames(engine, 30);
            if (!shots::Click(kTool, engine, "purchase_quit")) rc = 1;
            shots::Frames(engine, 30);
            if (!shots::Shot(kTool, engine, *render, out / "main-page.png")) rc = 1;
            if (!shots::Click(kTool, engine, "shop_open_cash")) rc = 1;
            shots::Frames(engine, 10);
            if (!shots::Shot(kTool, engine, *render, out / "main-shop.png")) rc = 1;
            if (!shots::Click(kTool, engine, "shop_quit")) rc = 1;
            if (!shots::Click(kTool, engine, "Achievement")) rc = 1;
            shots::Frames(engine, 10);
            if (auto* view = eng::GameObject::Find("UI Root/AchievementPage/View")) {
                if (auto* sv = view->GetComponent<eng::ui::UIScrollView>()) sv->SetDragAmount(0, 1, true);
            }
            shots::Frames(engine, 5);
            if (!shots::Shot(kTool, engine, *render, out / "main-achievements.png")) rc = 1;
            if (!shots::Click(kTool, engine, "close_Achiecement")) rc = 1;
            if (!shots::Click(kTool, engine, "Settings_Button")) rc = 1;
            shots::Frames(engine, 10);
            if (!shots::Shot(kTool, engine, *render, out / "main-settings.png")) rc = 1;
            if (!shots::Click(kTool, engine, "Settings_Quit")) rc = 1;
            // The back key on the menu asks before leaving.
            if (auto* exit = eng::GameObject::Find("UI Root/Exitpanel")) exit->SetActive(true);
            shots::Frames(engine, 10);
            if (!shots::Shot(kTool, engine, *render, out / "main-exit.png")) rc = 1;
        }
    }
    SDL_Quit();
    eng::Host::install(nullptr);
    fs::remove_all(data);
    return rc;
}
