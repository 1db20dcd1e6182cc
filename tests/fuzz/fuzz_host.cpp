// Messages from the host application to the game's receiver: one per input line,
// "method" or "method<TAB>argument", delivered a frame at a time.
#include <sstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/host/HostMessageModule.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/PrefStore.h"
#include "profile/host/AndroidReceiver.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    td::fuzz::setUp();
    // Built on the first input and kept for the whole run, so preferences and receiver state carry
    // over from one input to the next.
    static eng::Engine* engine = [] {
        eng::PrefStore::resetGlobal(td::fuzz::scratch() / "prefs.db");
        auto host = std::make_shared<eng::ScriptedHost>();
        eng::Host::install(host);
        auto* e = new eng::Engine(eng::EngineConfig{.headlessFrameTime = 0.25f});
        e->AddModule(std::make_unique<eng::HostMessageModule>());
        (new eng::GameObject(AndroidReceiver::kObjectName))->AddComponent<AndroidReceiver>();
        return e;
    }();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    int lines = 0;
    // Sixteen lines at most are used, which bounds the work of one input.
    for (std::string line; std::getline(in, line) && lines < 16; ++lines) {
        // Only the first tab splits the line: "a<TAB>b<TAB>c" gives method "a" with argument
        // "b<TAB>c". A trailing tab gives an empty argument, which differs from no argument at
        // all.
        auto tab = line.find('\t');
        if (tab == std::string::npos)
            eng::ScriptedHost::inject(AndroidReceiver::kObjectName, line, std::nullopt);
        else
            eng::ScriptedHost::inject(AndroidReceiver::kObjectName, line.substr(0, tab), line.substr(tab + 1));
    }
    // The lines are injected before this one frame of 0.25 s.
    engine->Step(1);
    return 0;
}
