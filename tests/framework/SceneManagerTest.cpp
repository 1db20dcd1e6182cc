/*
 * Exercises two tables that carry parameters from one scene to the next, and the asynchronous
 * loads of the framework's table. The game table stores JSON values by scene name, and small probe
 * components placed in scenes read it and write what they saw to g_seen. The framework table
 * stores parameter objects and runs a load as a routine on a host component, telling a listener
 * about start, progress and stop. Both tables are singletons, so the fixture resets the shared
 * state that the tests depend on, and the tests advance the engine frame by frame to let loads
 * happen.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/scenes/SceneLoading.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/fw/SceneManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace fwtest {

// Written by the probes while scenes run. It is a global that outlives a test, so the fixture's
// constructor empties it.
std::vector<std::string> g_seen;

// The loading screen's part of the protocol: read "Loading", hand "Data" on, load the target.
class LoadingProbe : public eng::Component {
    ENG_OBJECT(LoadingProbe, eng::Component)
    void Start() override {
        auto* table = Qv::Scenes::SceneManager::GetInstance();
        // An absent entry is possible when the scene is entered without a request; the probe then
        // notes that and loads nothing.
        auto request = table->GetSceneParams("Loading");
        if (!request) {
            g_seen.push_back("loading: no request");
            return;
        }
        const std::string target = request->at("Scene").get<std::string>();
        g_seen.push_back("loading: " + target);
        // Must happen before LoadScene, because the target reads its entry as early as Awake.
        // Without "Data", whatever was stored for the target earlier stays in place.
        if (request->contains("Data")) table->SetSceneParams(target, request->at("Data"));
        eng::SceneManager::LoadScene(target);
    }
};

// Looks up its parameters under the name of the scene it wakes in, then records the scene's number
// and the value. With level 4 handed over, the line is: target 3: {"level":4}
class TargetProbe : public eng::Component {
    ENG_OBJECT(TargetProbe, eng::Component)
    void Awake() override {
        auto own = Qv::Scenes::SceneManager::GetInstance()->GetSceneParams(Qv::Scenes::SceneManager::CurrentSceneName());
        g_seen.push_back("target " + std::to_string(Qv::Scenes::SceneManager::CurrentScene()) + ": " + (own ? own->dump() : "none"));
    }
};

// Keeps the order of the callbacks and the progress values. The start call is recorded before the
// optional throw, so a failing start still appears in the list.
class Recorder : public Qv::Scenes::ISceneListener {
public:
    std::vector<std::string> calls;
    std::vector<float> progress;
    bool throwOnStart = false;
    void OnStartLoading() override {
        calls.push_back("start");
        if (throwOnStart) throw std::runtime_error("start failed");
    }
    void OnProgressLoading(float p) override {
        calls.push_back("progress");
        progress.push_back(p);
    }
    void OnStopLoading() override { calls.push_back("stop"); }
};

// An empty component, because a routine needs some component to run on and its lifetime follows
// that component.
class Host : public eng::Component {
    ENG_OBJECT(Host, eng::Component)
};

// Returning true tells SceneLoading that the subclass takes care of the load, so the base starts
// none.
class HandledLoading : public SceneLoading {
    ENG_OBJECT(HandledLoading, SceneLoading)
    bool LoadingHandled() override { return true; }
};

// A listener that is a scene component and may die before the load ends.
class PanelListener : public eng::Component, public Qv::Scenes::ISceneListener {
    ENG_OBJECT(PanelListener, eng::Component)
    int* calls = nullptr;
    // The counter lives in the test and not in the component, so it can still be read after the
    // component is destroyed. The pointer must be set before a load starts, as the callbacks don't
    // check it.
    void OnStartLoading() override { ++*calls; }
    void OnProgressLoading(float) override { ++*calls; }
    void OnStopLoading() override { ++*calls; }
};

struct LevelParam : Qv::Scenes::SceneParam {
    int level = 0;
};
// Unrelated to LevelParam, for checking a typed read of the wrong class.
struct OtherParam : Qv::Scenes::SceneParam {};

}  // namespace fwtest

ENG_REGISTER(fwtest::LoadingProbe) {}
ENG_REGISTER(fwtest::TargetProbe) {}
ENG_REGISTER(fwtest::Host) {}
ENG_REGISTER(fwtest::HandledLoading) {}
ENG_REGISTER(fwtest::PanelListener) {}

namespace {

using fwtest::g_seen;
using GameTable = Qv::Scenes::SceneManager;
using FwTable = Qv::Scenes::Fw::SceneManager;

class SceneManagerTest : public fwtest::FrameworkFixture {
protected:
    SceneManagerTest() {
        g_seen.clear();
        // The table outlives each test, and a target left over from one would send the next test's
        // loading scene to the wrong place.
        FwTable::Instance().targetLevelName.clear();
    }
    // A host that survives loads, so the routine sees the load through.
    eng::Component* PersistentHost() {
        auto* g = new eng::GameObject("host");
        eng::DontDestroyOnLoad(g);
        return g->AddComponent<fwtest::Host>();
    }
};

TEST_F(SceneManagerTest, GameTableStoresAnyValueAndTellsNullFromAbsent) {
    GameTable* t = GameTable::GetInstance();
    EXPECT_EQ(GameTable::GetInstance(), t);
    EXPECT_FALSE(t->GetSceneParams("NeverSet").has_value());
    t->SetSceneParams("GameList", eng::Json{{"scene_num", 2}});
    t->SetSceneParams("GameList", eng::Json{{"scene_num", 3}});
    EXPECT_EQ(t->GetSceneParams("GameList"), (eng::Json{{"scene_num", 3}})) << "the second value replaces the first";
    // Stored as a JSON null. A reader therefore has two cases to tell apart: has_value() false for
    // no entry, is_null() true for an entry that was cleared.
    t->SetSceneParams("Cleared", nullptr);
    auto cleared = t->GetSceneParams("Cleared");
    ASSERT_TRUE(cleared.has_value()) << "a stored null is an entry";
    EXPECT_TRUE(cleared->is_null());
    // An empty scene name is rejected on writing and on reading, rather than treated as an absent
    // entry.
    EXPECT_THROW(t->SetSceneParams("", 1), std::invalid_argument);
    EXPECT_THROW(t->GetSceneParams(""), std::invalid_argument);
}

TEST_F(SceneManagerTest, LoadingRequestIsHandedOverAndStaysForTheNextRead) {
    // "Data" is nested in the loading scene's request; the probe moves it to an entry of its own
    // under "Target".
    GameTable::GetInstance()->SetSceneParams("Loading", eng::Json{{"Scene", "Target"}, {"Data", {{"level", 4}}}});
    eng::SceneManager::LoadScene("Loading");
    // Three frames cover the whole chain: Loading comes in, its probe starts and asks for Target,
    // and Target wakes.
    engine.Step(3);
    ASSERT_EQ(engine.activeScene()->name(), "Target");
    EXPECT_EQ(g_seen, (std::vector<std::string>{"loading: Target", "target 3: {\"level\":4}"}));

    // Entered again without a new request: the last one is read once more.
    g_seen.clear();
    eng::SceneManager::LoadScene("Loading");
    engine.Step(3);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"loading: Target", "target 3: {\"level\":4}"}));
    EXPECT_TRUE(GameTable::GetInstance()->GetSceneParams("Loading").has_value());
}

TEST_F(SceneManagerTest, FrameworkTableHoldsParameterObjects) {
    FwTable& t = FwTable::Instance();
    EXPECT_EQ(&FwTable::Instance(), &t);
    EXPECT_EQ(t.GetSceneParams("Nothing"), nullptr);
    auto p = std::make_shared<fwtest::LevelParam>();
    p->level = 7;
    t.SetSceneParams("Playing", p);
    EXPECT_EQ(t.GetSceneParams("Playing"), p);
    ASSERT_NE(t.GetSceneParams<fwtest::LevelParam>("Playing"), nullptr);
    EXPECT_EQ(t.GetSceneParams<fwtest::LevelParam>("Playing")->level, 7);
    // The typed read checks the object's class, so a wrong guess gives null instead of a badly
    // cast pointer.
    EXPECT_EQ(t.GetSceneParams<fwtest::OtherParam>("Playing"), nullptr) << "an object of another class reads as none";
    // Unlike in the game table, a stored null can't be told from a missing entry here.
    t.SetSceneParams("Playing", nullptr);
    EXPECT_EQ(t.GetSceneParams("Playing"), nullptr);
    EXPECT_THROW(t.SetSceneParams("", p), std::invalid_argument);
}

TEST_F(SceneManagerTest, AsyncLoadReportsStartProgressAndStop) {
    fwtest::Recorder listener;
    // The routine goes on calling the listener in later frames, so the Recorder has to live until
    // the stepping is over.
    FwTable::Instance().LoadLevelAsync("Target", PersistentHost(), &listener);
    // No frame has run yet: the routine begins inside LoadLevelAsync, so the start call is already
    // recorded.
    ASSERT_FALSE(listener.calls.empty());
    EXPECT_EQ(listener.calls.front(), "start");
    ASSERT_NE(FwTable::Instance().Async(), nullptr);
    engine.Step(4);
    // The operation stays readable through Async() after it has finished.
    EXPECT_TRUE(FwTable::Instance().Async()->isDone());
    EXPECT_EQ(engine.activeScene()->name(), "Target");
    ASSERT_GE(listener.calls.size(), 3u);
    EXPECT_EQ(listener.calls.back(), "stop");
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "stop"), 1);
    EXPECT_EQ(listener.calls[1], "progress") << "the first check comes in the frame of the start";
    // Progress may repeat but not go back, and it ends below 1. A listener must take the stop call
    // as the sign of completion and not wait for a full value.
    EXPECT_TRUE(std::is_sorted(listener.progress.begin(), listener.progress.end()));
    EXPECT_LT(listener.progress.back(), 1.0f);
}

TEST_F(SceneManagerTest, ListenerErrorsAreLoggedAndTheLoadGoesOn) {
    fwtest::Recorder listener;
    listener.throwOnStart = true;
    FwTable::Instance().LoadLevelAsync("Target", PersistentHost(), &listener);
    engine.Step(4);
    // The exception is caught and logged once, and the same listener still gets its progress and
    // stop calls.
    EXPECT_EQ(Lines("start failed").size(), 1u);
    EXPECT_EQ(listener.calls.back(), "stop");
    EXPECT_GE(std::count(listener.calls.begin(), listener.calls.end(), "progress"), 1);
}

TEST_F(SceneManagerTest, ADeadListenerIsNoLongerCalled) {
    int calls = 0;
    auto* panel = (new eng::GameObject("panel"))->AddComponent<fwtest::PanelListener>();
    panel->calls = &calls;
    FwTable::Instance().LoadLevelAsync("Target", PersistentHost(), panel);
    // Both calls come before the first Step, as the routine runs up to its first wait right away.
    EXPECT_EQ(calls, 2) << "start and the first progress";
    // Destroyed at once and not at the end of the frame, so the routine finds the listener gone at
    // its next check.
    eng::DestroyImmediate(panel->gameObject());
    engine.Step(4);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(engine.activeScene()->name(), "Target") << "the load itself goes on";
}

TEST_F(SceneManagerTest, RoutineEndsWithItsHost) {
    fwtest::Recorder listener;
    // This host is not kept across loads. Replacing the scene destroys it, and the routine ends
    // with it before it can report the stop, though the engine's load is already under way.
    auto* host = (new eng::GameObject("scene host"))->AddComponent<fwtest::Host>();
    FwTable::Instance().LoadLevelAsync("Target", host, &listener);
    engine.Step(4);
    EXPECT_EQ(engine.activeScene()->name(), "Target");
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "stop"), 0) << "the host went with its scene";

    // Not started: the routine alone.
    eng::Routine r = FwTable::Instance().LoadLevelAsync("Empty", static_cast<Qv::Scenes::ISceneListener*>(nullptr));
    // The typed null selects the form that takes a listener and no host. That form only hands back
    // the routine, so a caller who drops it loads nothing.
    EXPECT_TRUE(r.valid());
    engine.Step(2);
    EXPECT_EQ(engine.activeScene()->name(), "Target") << "nothing loads until the routine runs";
}

TEST_F(SceneManagerTest, TwoStepLoadThroughSceneLoading) {
    // The first name is the scene shown in between, the second the final one. The second is kept
    // in targetLevelName, where SceneLoading picks it up once "FwLoading" is running.
    FwTable::Instance().LoadLevelAsync("FwLoading", "Target", PersistentHost());
    EXPECT_EQ(FwTable::Instance().targetLevelName, "Target");
    // Six frames leave room for two loads, one after the other.
    engine.Step(6);
    EXPECT_EQ(engine.activeScene()->name(), "Target");
    EXPECT_EQ(FwTable::Instance().targetLevelName, "Target") << "kept after the target has loaded";

    // Without a target, the loading scene's default.
    FwTable::Instance().targetLevelName.clear();
    // This form names no target, so targetLevelName stays empty after the clear above. Without
    // that clear, "Target" would still be there and win over the default.
    FwTable::Instance().LoadLevelAsync("FwLoading", PersistentHost());
    engine.Step(6);
    EXPECT_EQ(engine.activeScene()->name(), "Empty");

    auto* g = new eng::GameObject("bare");
    g->AddComponent<SceneLoading>();
    // Added by code, the component has neither a target nor a default, which it reports at once.
    // The count is taken before HandledLoading joins it on the same object.
    EXPECT_EQ(Lines("no defaultLoading").size(), 1u);
    g->AddComponent<fwtest::HandledLoading>();
    engine.Step(4);
    EXPECT_EQ(engine.activeScene()->name(), "Empty") << "a handled loading loads nothing itself";
}

}  // namespace
