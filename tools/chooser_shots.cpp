// Screenshots of the scene chooser, the level list and the character screen,
// drawn by the game in a window (run it under Xvfb on a machine without a display):
//   xvfb-run -s "-screen 0 1280x720x24" build/dev/tools/chooser_shots [--assets DIR] [--out DIR] [--size WxH]
// writes DIR/scene-chooser.png (the row of scenes half-way through a swipe from
// scene 1 to scene 2), DIR/level-list.png (scene 1 with some levels won, one
// bought and the rest locked), DIR/level-list-locked.png (a scene still locked)
// and DIR/character-screen.png (the second runner
// chosen, the quick-buy dialog closed) and DIR/character-clothes.png (the same
// screen on its cloth tab), then the shop's feedback: DIR/shop-quickbuy.png (the
// quick-buy dialog "next" opens for an unowned runner), DIR/shop-not-enough.png
// (its "Buy" short of coins: the notice over the coin tab), DIR/shop-bought.png
// (a booster bought) and DIR/shop-energy-full.png (the level list's shop on its
// energy tab with energy full). --size WxH draws in a window of that size and
// ends each name in -WxH.
//
// The game's scenes are used as they are, in a scratch copy of the asset folder
// (links to the real folders); while the game has no scene backdrops yet, a
// ground and a back wall stand in for the character screen's.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/StandardModules.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiDriver.h"
#include "framework/scenes/SceneManager.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Level.h"
#include "tools/ShotKit.h"
#include "tools/ShotWindow.h"

namespace fs = std::filesystem;
using Corvel::Constant::MyEnvironment;

namespace {

constexpr char kTool[] = "chooser_shots";

fs::path MakeRoot(const fs::path& real) {
    const fs::path root = fs::temp_directory_path() / ("td-chooser-shots-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Resources");
    fs::create_directories(root / "scenes");
    for (const auto& e : fs::directory_iterator(real / "Resources"))
        fs::create_directory_symlink(fs::absolute(e.path()), root / "Resources" / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "scenes"))
        fs::create_symlink(fs::absolute(e.path()), root / "scenes" / e.path().filename());
    if (!fs::exists(real / "Resources/Scenes/1/Background.prefab.json")) {
        fs::remove(root / "Resources/Scenes");
        shots::Write(root / "Resources/Preview/Ground.mat.json",
                     R"({"shader": "Diffuse", "color": [0.45, 0.74, 0.42, 1]})");
        shots::Write(root / "Resources/Preview/Wall.mat.json",
                     R"({"shader": "Diffuse", "color": [0.98, 0.86, 0.62, 1]})");
        for (int s = 1; s <= 4; ++s)
            shots::Write(root / "Resources/Scenes" / std::to_string(s) / "Background.prefab.json",
                         R"({"name": "Background", "children": [
              {"name": "Ground", "position": [0, 0, 2], "scale": [3, 1, 3],
               "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Plane"},
                              {"type": "MeshRenderer", "sharedMaterials": ["Preview/Ground"]}]},
              {"name": "Wall", "position": [0, 3, 8], "scale": [30, 8, 0.5],
               "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Cube"},
                              {"type": "MeshRenderer", "sharedMaterials": ["Preview/Wall"]}]}]})");
    }
    return root;
}

// Some progress to show: levels 1 to 3 won with 3, 2 and 1 stars, level 4 bought.
void Progress() {
    MyEnvironment& env = MyEnvironment::GetInstance();
    const int stars[] = {3, 2, 1};
    const int times[] = {42, 75, 98};
    for (int lv = 1; lv <= 4; ++lv) {
        Corvel::Info::Level* l = env.getLevel(lv, 1);
        l->have = 1;
        if (lv <= 3) l->star = stars[lv - 1], l->best_time = times[lv - 1], l->complete = 1;
        l->save();
    }
    env.setStar(6);
}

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
        std::fprintf(stderr, "chooser_shots: no asset folder at %s\n", assets.c_str());
        return 2;
    }
    fs::create_directories(out);
    const fs::path root = MakeRoot(assets);
    const fs::path data = root / "data";
    fs::create_directories(data);
    eng::Paths::setDataDir(data);
    eng::Paths::setAssetRoot(root);

    shots::InstallHost(20260501);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "chooser_shots: no window: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        eng::Engine engine(eng::EngineConfig{.headless = false});
        shots::OpenWindow(engine, size);
        eng::InstallStandardModules(engine);
        auto name = [&](const char* base) { return out / (std::string(base) + ".png"); };
        eng::RenderModule* render = engine.GetModule<eng::RenderModule>();
        auto& input = engine.GetModule<eng::InputModule>()->script();
        Progress();
        engine.LoadScene("GameList");
        shots::Frames(engine, 30);
        if (!render || !eng::GameObject::Find("Scenes Root/SceneCamera")) {
            std::fprintf(stderr, "chooser_shots: the level list did not come up (see the log)\n");
            rc = 1;
        } else {
            if (!shots::Shot(kTool, engine, *render, name("level-list"))) rc = 1;
            // A swipe to the left, held half-way: the next scene slides in.
            input.TouchDown(0, {1000, 330});
            shots::Frames(engine, 2);
            for (int i = 1; i <= 20; ++i) {
                input.TouchMove(0, {1000 - i * 30.0f, 330});
                shots::Frames(engine, 1);
            }
            shots::Frames(engine, 10);
            if (!shots::Shot(kTool, engine, *render, name("scene-chooser"))) rc = 1;
            input.TouchUp(0, {400, 330});
            shots::Frames(engine, 10);
            // The arrow on to the next scene, still locked.
            if (!shots::Click(kTool, engine, "UI Root/right")) rc = 1;
            shots::Frames(engine, 60);
            if (!shots::Shot(kTool, engine, *render, out / "level-list-locked.png")) rc = 1;
        }
        MyEnvironment::GetInstance().setScene(1);
        MyEnvironment::GetInstance().setCharacter(2);
        engine.LoadScene("Character");
        shots::Frames(engine, 40);
        if (!eng::GameObject::Find("UI_Character")) {
            std::fprintf(stderr, "chooser_shots: the character screen did not come up (see the log)\n");
            rc = 1;
        } else {
            if (!shots::Shot(kTool, engine, *render, name("character-screen"))) rc = 1;
            if (!shots::Click(kTool, engine, "UI_Character/Cards/Tabs/Toggle_Cloth/off")) rc = 1;
            shots::Frames(engine, 8);
            if (!shots::Shot(kTool, engine, *render, name("character-clothes"))) rc = 1;
            // The shop's feedback: "next" offers the unowned runner, its "Buy" is short of coins.
            MyEnvironment::GetInstance().setCash(500);
            if (!shots::Click(kTool, engine, "next") || !shots::Shot(kTool, engine, *render, name("shop-quickbuy")))
                rc = 1;
            if (!shots::Click(kTool, engine, "fast_buy_yes") ||
                !shots::Shot(kTool, engine, *render, name("shop-not-enough")))
                rc = 1;
            shots::Click(kTool, engine, "shop_quit");
            MyEnvironment::GetInstance().setCash(5000);
            if (!shots::Click(kTool, engine, "UI_Character/Boosters/item_row1/buy_item") ||
                !shots::Shot(kTool, engine, *render, name("shop-bought")))
                rc = 1;
        }
        engine.LoadScene("GameList");
        shots::Frames(engine, 30);
        if (!shots::Click(kTool, engine, "shop_open_power") ||
            !shots::Shot(kTool, engine, *render, name("shop-energy-full")))
            rc = 1;
    }
    SDL_Quit();
    eng::Host::install(nullptr);
    fs::remove_all(root);
    return rc;
}
