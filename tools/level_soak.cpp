// Soak of levels in a row, headless: loads the real levels of the four scenes one
// after another in one engine, as the "next" button does, and prints the live heap
// and the font sizes baked after each round of levels (40 unless --every says otherwise):
//   build/dev/tools/level_soak [--levels N] [--every N] [--play SECONDS] [--assets DIR]
// With --play the automated player runs each level for that many seconds of level
// time first. The last lines give the growth per level after the first round (which
// fills the caches) and after the last round that baked a new font size.
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // the sanitiser's runtime
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/ui/UIFont.h"
#include "level/GameController.h"
#include "profile/constant/MyEnvironment.h"
#include "tests/support/AutoPlayer.h"

namespace fs = std::filesystem;

namespace {

// Bytes the program holds: the sanitiser's allocator counts them itself.
size_t LiveHeap() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    malloc_trim(0);
    return mallinfo2().uordblks;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = "assets";
    int levels = 500;
    int every = 40;
    float play = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--assets")
            assets = argv[i + 1];
        else if (key == "--levels")
            levels = std::atoi(argv[i + 1]);
        else if (key == "--play")
            play = static_cast<float>(std::atof(argv[i + 1]));
        else if (key == "--every")
            every = std::max(1, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "level_soak: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!fs::is_directory(assets / "Resources") || levels < 2 * every) {
        std::fprintf(stderr, "level_soak: needs an asset folder (--assets DIR) and two rounds of levels\n");
        return 2;
    }
    const fs::path data = fs::temp_directory_path() / ("td-level-soak-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    eng::Paths::setDataDir(data);
    eng::Paths::setAssetRoot(assets);
    eng::Log::setStderr(false);

    auto host = std::make_shared<eng::ScriptedHost>();
    host->setRecording(false);  // as the game's headless runs: the soak measures the game, not a log of calls
    host->answer("getTime", int32_t{20260501});
    host->answer("getDeviceId", std::string("soak"));
    host->answer("getAndroidVersion", int32_t{12});
    host->answer("CanShowVideo", false);
    host->answer("isFullScreenSmallIsShowing", false);
    eng::Host::install(host);

    int rc = 0;
    {
        eng::HeadlessRunner run;
        auto& env = Corvel::Constant::MyEnvironment::GetInstance();
        env.setCharacter(1);
        std::vector<size_t> rounds, bakes;
        for (int n = 0; n < levels; ++n) {
            env.setScene(n / 10 % 4 + 1);
            env.setLv(n % 10 + 1);
            if (!run.LoadScene("Playing")) {
                std::fprintf(stderr, "level_soak: level %d-%d did not load\n", n / 10 % 4 + 1, n % 10 + 1);
                rc = 1;
                break;
            }
            run.Step(10);
            if (play > 0 && GameController::instance.get()) AutoPlayer(run.engine()).Play(play);
            if ((n + 1) % every == 0) {
                const auto font = eng::ui::UIFont::Default();
                bakes.push_back(font ? font->bakedSizes() : 0);
                rounds.push_back(LiveHeap());
                std::printf("level_soak: %4d levels, live heap %zu bytes, %zu font sizes baked\n", n + 1, rounds.back(),
                            bakes.back());
                std::fflush(stdout);
            }
        }
        // Bytes a level from round `from` to the last.
        auto growth = [&](size_t from) {
            return (static_cast<double>(rounds.back()) - static_cast<double>(rounds[from])) /
                   (every * static_cast<double>(rounds.size() - 1 - from));
        };
        if (rounds.size() >= 2)
            std::printf("level_soak: growth after the first round: %.1f bytes a level over %zu levels\n", growth(0),
                        every * (rounds.size() - 1));
        // A text shrunk to a size not seen before bakes the font once more (a cache of
        // at most one bake a size): the growth after the last such round is the rest.
        size_t lastBake = 0;
        for (size_t i = 1; i < bakes.size(); ++i)
            if (bakes[i] != bakes[i - 1]) lastBake = i;
        if (lastBake > 0 && lastBake + 1 < rounds.size())
            std::printf(
                "level_soak: growth after the last new font size (by %zu levels): %.1f bytes a level over %zu "
                "levels\n",
                every * (lastBake + 1), growth(lastBake), every * (rounds.size() - 1 - lastBake));
    }
    eng::Host::install(nullptr);
    fs::remove_all(data);
    return rc;
}
