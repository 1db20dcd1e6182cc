/*
 * Loads the next scene while a highlight runs through the progress sprites. Start shows a tip and
 * reads the parameters stored under "Loading": with none it waits and loads the fallback,
 * otherwise TargetOf checks the wanted scene and loading begins at once. Update only drives the
 * sprites and does not follow the load's real progress.
 */
#include "ui/start/Loading.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "framework/scenes/SceneManager.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"
#include "profile/info/Tips.h"
#include "ui/common/HostGuard.h"

namespace {
constexpr const char* kLoadingTag = "Loading";
constexpr const char* kFallback = "Main";
}  // namespace

ENG_REGISTER(Loading) {
    ENG_FIELD(loads);
    ENG_FIELD(text);
    ENG_FIELD(t);
    ENG_FIELD(jia);
}

void Loading::Start() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    sceneManager = Qv::Scenes::SceneManager::GetInstance();
    eng::Resources::UnloadUnusedAssets();

    // Tips 1 to 9; the engine's integer range leaves out its upper bound.
    int n = eng::Random::global().range(1, 10);
    tt = environment->getTips(n);
    if (!tt)
        eng::Log::error(kLoadingTag, "no tip record \"Tip_" + std::to_string(n) + "\" in the catalogue");
    else if (eng::ui::UILabel* label = text.get()) label->text = tt->text;

    std::optional<eng::Json> stored = sceneManager->GetSceneParams("Loading");
    if (!stored || stored->is_null()) {
        jia = true;
        // The answer is not used here; a host that cannot answer must not keep the game on this screen.
        HostGuard::Run("getServerTime", [] { testAndroid::getServerTime(); });
        StartRoutine(WaitAndLoad(5, kFallback));
        return;
    }
    std::string target = TargetOf(*stored);
    if (target.empty()) {
        StartRoutine(loadScene(kFallback));
        return;
    }
    // The data is stored again under the target's own name before the load starts, so it is in
    // place when the new scene wakes.
    if (stored->contains("Data")) sceneManager->SetSceneParams(target, (*stored)["Data"]);
    StartRoutine(loadScene(target));
}

// Returns the scene name, or an empty string after logging the reason, which Start turns into the
// fallback. The order of the checks matters: looking up "Scene" needs an object, and reading it
// needs text.
std::string Loading::TargetOf(const eng::Json& stored) const {
    auto bad = [&](const std::string& why) {
        eng::Log::error(kLoadingTag, "the scene parameters under \"Loading\" (" + stored.dump() + ") " + why +
                                         "; loading \"" + kFallback + "\"");
        return std::string();
    };
    if (!stored.is_object()) return bad("are not a table");
    auto it = stored.find("Scene");
    if (it == stored.end()) return bad("have no \"Scene\"");
    if (!it->is_string()) return bad("give a \"Scene\" that is not text");
    std::string target = it->get<std::string>();
    if (eng::Engine::Current().BuildIndexOf(target) < 0) return bad("name a scene that is not in the build");
    return target;
}

void Loading::Update() {
    t += eng::Time::deltaTime();
    int k = static_cast<int>(std::floor(t / kStepSeconds));
    // The highlight wraps around: with eight steps, k at 10 lights sprite 2.
    int lit = k % kSteps;
    if (loads.size() < kSteps && !warnedLoads_) {
        // Set before logging so that the message appears once and not in every frame.
        warnedLoads_ = true;
        eng::Log::error(kLoadingTag, "\"" + gameObject()->name() + "\" has " + std::to_string(loads.size()) +
                                         " progress sprites; eight are needed");
    }
    // With too few sprites the cycle keeps its length: given five, steps 5 to 7 light none.
    size_t count = std::min<size_t>(loads.size(), kSteps);
    for (size_t i = 0; i < count; ++i)
        if (eng::ui::UISprite* s = loads[i].get()) s->setAlpha(static_cast<int>(i) == lit ? 1.0f : 0.0f);
}

eng::Routine Loading::WaitAndLoad(float waitTime, std::string s) {
    co_yield eng::WaitSeconds{waitTime};
    co_yield loadScene(std::move(s));
}

// The name is taken by value because the routine outlives its caller's strings; Start's local
// target is gone while the load still runs.
eng::Routine Loading::loadScene(std::string s) {
    async = eng::SceneManager::LoadSceneAsync(s);
    co_yield async;
    // Still here: the engine could not build the scene (it has logged why).
    if (s != kFallback) {
        eng::Log::error(kLoadingTag, "scene \"" + s + "\" did not load; loading \"" + kFallback + "\"");
        // The fallback gets one attempt: when s is already "Main", the routine ends without
        // loading it again.
        async = eng::SceneManager::LoadSceneAsync(kFallback);
        co_yield async;
    }
}
