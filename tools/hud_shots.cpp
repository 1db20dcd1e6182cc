// Screenshots of the in-play HUD and of the checkout page, drawn by the game in a
// window (run it under Xvfb on a machine without a display):
//   xvfb-run -s "-screen 0 1280x720x24" build/dev/tools/hud_shots [--assets DIR] [--out DIR] [--size WxH]
// writes DIR/hud_play.png (the play page a few seconds after the first touch) and
// DIR/hud_checkout.png (the checkout after a win with the bonus star), then
// DIR/hud_replay.png (a death's replay, scrubbed to its middle) and
// DIR/hud_endless.png (endless mode with its distance), and last
// DIR/hud_tutorial.png (the tutorial level's jump prompt with its gesture picture) and
// DIR/hud_tutorial_checkout.png (the tutorial's checkout: three stars, the toast of
// the achievement it completes above them).
//
// The game's own scenes, HUD and runners are used as they are, in a scratch copy
// of the asset folder (links to the real folders); while the game has no level 1-1
// yet, a small stand-in course is written there, and a runner model without its
// controller is wrapped in one. The host is a scripted one that answers the date
// and the device.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/StandardModules.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UISlider.h"
#include "level/GameController.h"
#include "level/replay/ReplayController.h"
#include "level/runner/TextController.h"
#include "level/runner/ThirdPersonController.h"
#include "tools/ShotKit.h"
#include "tools/ShotWindow.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTool[] = "hud_shots";

// A platform block: a cube of the given size whose top is at y = 0.9, centred on x.
std::string Block(const std::string& name, float x, float length, const char* material) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0.4, 0], "scale": [)" +
           std::to_string(length) + R"(, 1, 3],
      "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Cube"},
                     {"type": "MeshRenderer", "sharedMaterials": [")" +
           material + R"("]}]})";
}

// The stand-in course of scene 1: start platform, a body of blocks with gaps, the
// bonus star, the finish arch and the end platform, over one ground slab.
void WriteCourse(const fs::path& root) {
    const fs::path res = root / "Resources";
    shots::Write(res / "Preview/Platform.mat.json", R"({"shader": "Diffuse", "color": [0.95, 0.62, 0.25, 1]})");
    shots::Write(res / "Preview/Body.mat.json", R"({"shader": "Diffuse", "color": [0.35, 0.62, 0.95, 1]})");
    shots::Write(res / "Preview/Finish.mat.json", R"({"shader": "Diffuse", "color": [0.95, 0.95, 0.95, 1]})");
    shots::Write(res / "Preview/Water.mat.json", R"({"shader": "Diffuse", "color": [0.2, 0.45, 0.8, 1]})");
    const fs::path dir = res / "Scenes/1";
    shots::Write(dir / "Background.prefab.json", R"({"name": "Background", "children": [
      {"name": "Water", "position": [-60, -4, 0], "scale": [40, 1, 12],
       "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Plane"},
                      {"type": "MeshRenderer", "sharedMaterials": ["Preview/Water"]}]}]})");
    shots::Write(dir / "Start_Terrain.prefab.json", R"({"name": "Start_Terrain"})");
    shots::Write(dir / "S.prefab.json", R"({"name": "S",
      "components": [{"type": "Attribute", "Length": 10, "start": {"ref": "P"}, "end": {"ref": "P"}}],
      "children": [{"name": "P", "components": [{"type": "PlatForm"}]}, {"name": "start", "position": [-2, 1, 0]},
                   {"name": "Ground", "layer": 16, "position": [-100, 0.4, 0],
                    "components": [{"type": "BoxCollider", "size": [400, 1, 10]}]},
                   )" + Block("Deck", -5, 10, "Preview/Platform") +
                                            R"(]})");
    shots::Write(dir / "E.prefab.json", R"({"name": "E",
      "components": [{"type": "Attribute", "Length": 5, "start": {"ref": "P"}, "end": {"ref": "P"}}],
      "children": [{"name": "P", "components": [{"type": "PlatForm"}]}, )" +
                                            Block("Deck", -2.5f, 5, "Preview/Platform") + R"(]})");
    shots::Write(dir / "lv_1.prefab.json", R"({"name": "lv_1",
      "components": [{"type": "Attribute", "Length": 50, "start": {"ref": "First"}, "end": {"ref": "Last"}}],
      "children": [
        {"name": "First", "components": [{"type": "PlatForm"}]},
        {"name": "Last", "position": [-48, 0, 0], "components": [{"type": "PlatForm"}]},
        )" + Block("A", -6, 12, "Preview/Body") +
                                               ", " + Block("B", -20, 12, "Preview/Body") + ", " +
                                               Block("C", -36, 16, "Preview/Body") + R"(,
        {"name": "Star", "position": [-30, 1.5, 0],
         "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, {"type": "StarTrigger", "speed": [0, 1, 0]}]},
        {"name": "Finish", "position": [-45, 1, 0],
         "components": [{"type": "BoxCollider", "size": [1, 4, 4], "isTrigger": true}, {"type": "Win"}, {"type": "Winreset"}],
         "children": [{"name": "PostL", "position": [0, 1.5, -1.6], "scale": [0.3, 3, 0.3],
                       "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Cube"},
                                      {"type": "MeshRenderer", "sharedMaterials": ["Preview/Finish"]}]},
                      {"name": "PostR", "position": [0, 1.5, 1.6], "scale": [0.3, 3, 0.3],
                       "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Cube"},
                                      {"type": "MeshRenderer", "sharedMaterials": ["Preview/Finish"]}]}]}
      ]})");
}

bool Mentions(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
}

// A scratch asset root: every real folder and scene linked, the stand-ins written
// beside them where the real content lacks them (a course for scene 1, a runner's
// controller around each character model).
fs::path MakeRoot(const fs::path& real) {
    const fs::path root = fs::temp_directory_path() / ("td-hud-shots-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Resources");
    fs::create_directories(root / "scenes");
    for (const auto& e : fs::directory_iterator(real / "Resources")) {
        if (e.path().filename() == "Character") continue;
        fs::create_directory_symlink(fs::absolute(e.path()), root / "Resources" / e.path().filename());
    }
    // The runners: the game's character models inside a stand-in that carries the
    // runner's controller and body.
    const fs::path chars = root / "Resources/Character";
    fs::create_directories(chars);
    for (const auto& e : fs::directory_iterator(real / "Resources/Character")) {
        const std::string name = e.path().filename().string();
        const bool model = name.rfind("character_0", 0) == 0 && !Mentions(e.path(), "ThirdPersonController");
        const fs::path link = chars / (model ? "Model_" + name.substr(std::string("character_").size()) : name);
        if (e.is_directory())
            fs::create_directory_symlink(fs::absolute(e.path()), link);
        else
            fs::create_symlink(fs::absolute(e.path()), link);
        if (model) {
            const std::string n = name.substr(std::string("character_").size(), 2);
            shots::Write(chars / name, R"({"name": "Runner",
              "components": [{"type": "ThirdPersonController"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                             {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.5, 1, 0.5]}],
              "children": [{"template": "Character/Model_)" +
                                           n + R"("}]})");
        }
    }
    for (const auto& e : fs::directory_iterator(real / "scenes"))
        fs::create_symlink(fs::absolute(e.path()), root / "scenes" / e.path().filename());
    if (!fs::exists(real / "Resources/Scenes/1/lv_1.prefab.json")) {
        fs::remove(root / "Resources/Scenes");
        WriteCourse(root);
    }
    return root;
}

// A death's replay, paused after a scrub to the middle of the recording
// (hud_replay.png), then endless mode some way into its course (hud_endless.png).
bool ReplayAndEndless(eng::Engine& engine, eng::RenderModule& render, eng::ScriptedInput& input, const fs::path& out) {
    engine.LoadScene("Playing");
    shots::Frames(engine, 30);
    GameController* game = GameController::instance.get();
    if (!game || !game->playerController || !game->replay) return false;
    game->replay_switch = true;
    input.TouchDown(0, {200, 200});
    shots::Frames(engine, 1);
    input.TouchUp(0, {200, 200});
    shots::Frames(engine, 180);
    game->playerController->transform()->setPosition({-25, -7, 0});
    for (int i = 0; i < 600 && !game->isReplay; ++i) shots::Frames(engine, 1);
    if (!game->isReplay) {
        std::fprintf(stderr, "hud_shots: the death did not replay\n");
        return false;
    }
    shots::Frames(engine, 40);
    if (game->replay->slider) {
        game->replay->slider->setValue(0.5f);
        game->replay->clicked = true;
    }
    shots::Frames(engine, 20);
    if (!shots::Shot(kTool, engine, render, out / "hud_replay.png")) return false;

    engine.LoadScene("Endless");
    shots::Frames(engine, 30);
    game = GameController::instance.get();
    if (!game || !game->playerController) return false;
    input.TouchDown(0, {200, 200});
    shots::Frames(engine, 1);
    input.TouchUp(0, {200, 200});
    game->playerController->transform()->setPosition({-16, 1.5f, 0});
    shots::Frames(engine, 30);
    return shots::Shot(kTool, engine, render, out / "hud_endless.png");
}

// The tutorial level run up to its jump prompt, which a zone opens (a few steps back
// at the walk-back prompt on the way); the thumb is lifted there, so the runner
// stands and the prompt stays (hud_tutorial.png).
bool TutorialPrompt(eng::Engine& engine, eng::RenderModule& render, eng::ScriptedInput& input, const fs::path& out) {
    engine.LoadScene("Noviceguidance");
    shots::Frames(engine, 30);
    GameController* game = GameController::instance.get();
    auto* prompts = game ? game->gameObject()->GetComponent<TextController>() : nullptr;
    if (!prompts || !game->playerController) {
        std::fprintf(stderr, "hud_shots: the tutorial level did not come up (see the log)\n");
        return false;
    }
    input.TouchDown(0, {320, 260});
    shots::Frames(engine, 1);
    input.TouchMove(0, {440, 260});
    for (int i = 0; i < 900 && prompts->num != 2; ++i) {
        shots::Frames(engine, 1);
        if (prompts->num == 1) {  // a few steps back, as the walk-back prompt asks, then on
            input.TouchMove(0, {200, 260});
            shots::Frames(engine, 20);
            input.TouchMove(0, {440, 260});
        } else if (prompts->num == 5) {  // knocked down on the way: a tap gets up
            input.TouchDown(1, {960, 260});
            shots::Frames(engine, 1);
            input.TouchUp(1, {960, 260});
            shots::Frames(engine, 30);
        }
    }
    input.TouchUp(0, {440, 260});
    if (prompts->num != 2) {
        std::fprintf(stderr, "hud_shots: the tutorial's jump prompt did not open (prompt %d, runner at x = %.1f)\n",
                     prompts->num, game->playerController->transform()->position().x);
        return false;
    }
    shots::Frames(engine, 50);
    return shots::Shot(kTool, engine, render, out / "hud_tutorial.png");
}

// The tutorial run on to its finish: the checkout once the stars have popped in.
bool TutorialCheckout(eng::Engine& engine, eng::RenderModule& render, const fs::path& out) {
    GameController* game = GameController::instance.get();
    eng::GameObject* finish = eng::GameObject::Find("Finish");
    if (!game || !game->playerController || !finish) {
        std::fprintf(stderr, "hud_shots: the tutorial has no finish to run to\n");
        return false;
    }
    game->playerController->transform()->setPosition(finish->transform()->position() + eng::Vector3{0, 0.5f, 0});
    shots::Frames(engine, 140);
    return shots::Shot(kTool, engine, render, out / "hud_tutorial_checkout.png");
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
        std::fprintf(stderr, "hud_shots: no asset folder at %s\n", assets.c_str());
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
        std::fprintf(stderr, "hud_shots: no window: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        eng::Engine engine(eng::EngineConfig{.headless = false});
        shots::OpenWindow(engine, size);
        eng::InstallStandardModules(engine);
        eng::RenderModule* render = engine.GetModule<eng::RenderModule>();
        auto& input = engine.GetModule<eng::InputModule>()->script();
        engine.LoadScene("Playing");
        shots::Frames(engine, 30);
        GameController* game = GameController::instance.get();
        if (!render || !game || !game->playerController) {
            std::fprintf(stderr, "hud_shots: the level did not come up (see the log)\n");
            rc = 1;
        } else {
            // The first touch, then a few seconds of the clock running.
            input.TouchDown(0, {200, 200});
            shots::Frames(engine, 1);
            input.TouchUp(0, {200, 200});
            shots::Frames(engine, 150);
            if (!shots::Shot(kTool, engine, *render, out / "hud_play.png")) rc = 1;
            // The bonus star, then the finish: the checkout with its stars popping in.
            game->getStar();
            // Onto the finish trigger of the end platform.
            eng::GameObject* finish = eng::GameObject::Find("Finish");
            game->playerController->transform()->setPosition(
                finish ? finish->transform()->position() + eng::Vector3{0, 0.5f, 0} : eng::Vector3{-55, 0.9f, 0});
            shots::Frames(engine, 150);
            if (!shots::Shot(kTool, engine, *render, out / "hud_checkout.png")) rc = 1;
        }
        if (rc == 0 && !ReplayAndEndless(engine, *render, input, out)) rc = 1;
        if (rc == 0 && !TutorialPrompt(engine, *render, input, out)) rc = 1;
        if (rc == 0 && !TutorialCheckout(engine, *render, out)) rc = 1;
    }
    SDL_Quit();
    eng::Host::install(nullptr);
    fs::remove_all(root);
    return rc;
}
