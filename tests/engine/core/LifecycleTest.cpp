/*
 * Pins down when the engine calls a component's lifecycle callbacks and when objects and handles
 * die. Recorder appends its label and the callback's name to the shared g_calls; a test builds
 * objects, steps the engine and compares that list with the expected order. Adding to an active
 * object, enabling and activating call back at once, while Start, the updates and the deferred
 * destroy need a Step, so several tests clear the list between the two phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// Shared between tests, so SetUp has to empty it, or entries of an earlier test would show up in
// the next one's comparison.
std::vector<std::string> g_calls;

class Recorder : public eng::Component {
    ENG_OBJECT(Recorder, eng::Component)
    std::string label = "r";
    bool throwInUpdate = false;
    eng::Ref<eng::GameObject> spawnOnAwake;

    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
    void Update() override {
        // Recorded before the throw, so a failing Update still shows in the list.
        g_calls.push_back(label + ".Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
    void Ping() { g_calls.push_back(label + ".Ping"); }
};

// Creates a child with its own recorder from inside Awake.
class Spawner : public eng::Component {
    ENG_OBJECT(Spawner, eng::Component)
    void Awake() override {
        g_calls.push_back("spawner.Awake.begin");
        auto* g = new eng::GameObject("spawned");
        g->AddComponent<Recorder>()->label = "child";  // Awake runs inside AddComponent, before the label is set
        g_calls.push_back("spawner.Awake.end");
    }
};

}  // namespace

ENG_REGISTER(Recorder) {
    ENG_FIELD(label);
    ENG_FIELD(throwInUpdate);
    // Listed so that SendMessage can reach Ping by its name, as ComponentsByNameAndMessages does.
    ENG_METHOD(Ping);
}
ENG_REGISTER(Spawner) {}

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // At 0.02 s a frame, the first Step makes exactly the one FixedUpdate that
    // FrameOrderOfCallbacks expects.
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
};

TEST_F(LifecycleTest, FrameOrderOfCallbacks) {
    auto* g = new eng::GameObject("a");
    g->AddComponent<Recorder>()->label = "a";
    // Drops r.Awake and r.OnEnable, which ran inside AddComponent while the label was still the
    // default.
    g_calls.clear();
    std::vector<std::string> steps;
    engine.stepObserver = [&](const char* s) { steps.push_back(s); };
    engine.Step(1);
    const std::vector<std::string> wantCalls = {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(g_calls, wantCalls);
    const std::vector<std::string> wantSteps = {"input", "start", "fixedupdate", "physics", "update", "routines", "animate",
                                                "lateupdate", "destroy", "sceneload", "ui", "render", "audio"};
    EXPECT_EQ(steps, wantSteps);
}

TEST_F(LifecycleTest, AwakeIsSynchronousEvenNested) {
    auto* g = new eng::GameObject("s");
    g->AddComponent<Spawner>();
    const std::vector<std::string> want = {"spawner.Awake.begin", "r.Awake", "r.OnEnable", "spawner.Awake.end"};
    EXPECT_EQ(g_calls, want);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    auto* parent = new eng::GameObject("p");
    // Switched off before the child joins it, so AddComponent finds an inactive hierarchy and
    // holds Awake back.
    parent->SetActive(false);
    auto* child = new eng::GameObject("c");
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    engine.Step(2);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    r->setEnabled(false);
    r->setEnabled(true);
    parent->SetActive(false);
    // The first pair comes from the enabled flag, the last OnDisable from the parent. Awake is not
    // repeated, and with no Step there is no Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesGoNull) {
    auto* g = new eng::GameObject("d");
    auto* r = g->AddComponent<Recorder>();
    eng::Ref<Recorder> ref(r);
    eng::Ref<eng::GameObject> gref(g);
    engine.Step(1);
    g_calls.clear();
    eng::Destroy(g);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    // Find drops the object as soon as Destroy is called, though the handle still reaches it.
    EXPECT_EQ(eng::GameObject::Find("d"), nullptr);
    engine.Step(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));  // no Update after Destroy
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
    // A new object may reuse the slot; the old handle must stay null.
    auto* again = new eng::GameObject("e");
    EXPECT_FALSE(gref);
    EXPECT_NE(gref.get(), again);
}

TEST_F(LifecycleTest, ExceptionEndsOnlyThatCallback) {
    eng::LogCapture log;
    auto* g = new eng::GameObject("x");
    auto* bad = g->AddComponent<Recorder>();
    bad->label = "bad";
    bad->throwInUpdate = true;
    g->AddComponent<Recorder>()->label = "good";
    engine.Step(1);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "good.Update"), g_calls.end());
    // The throw cost bad the rest of its Update only; its LateUpdate still came in the same frame.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "bad.LateUpdate"), g_calls.end());
    EXPECT_TRUE(log.contains("Recorder.Update on x: boom"));
}

TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateForLateComers) {
    auto* g = new eng::GameObject("late");
    engine.Step(1);
    auto* r = g->AddComponent<Recorder>();
    // Disabled before its first Step, so Start is still owed when it is enabled later.
    r->setEnabled(false);
    engine.Step(1);
    g_calls.clear();
    r->setEnabled(true);
    engine.Step(1);
    ASSERT_GE(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0], "r.OnEnable");
    EXPECT_EQ(g_calls[1], "r.Start");
}

TEST_F(LifecycleTest, ComponentsByNameAndMessages) {
    auto* g = new eng::GameObject("m");
    eng::Component* c = g->AddComponent("Recorder");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(g->GetComponent("Component"), g->transform());  // is-a walks the chain; the transform comes first
    EXPECT_EQ(g->GetComponent(Recorder::StaticType()), c);
    // An unknown type name gives null, and a message without a receiver is ignored.
    EXPECT_EQ(g->AddComponent("NoSuchType"), nullptr);
    g_calls.clear();
    g->SendMessage("Ping");
    g->SendMessage("NobodyListens");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Ping"}));
}

TEST_F(LifecycleTest, SearchesInChildrenAndParents) {
    auto* root = new eng::GameObject("root");
    auto* a = new eng::GameObject("a");
    auto* b = new eng::GameObject("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    // Added to b before a, so finding ra first shows that depth decides, not the order of adding.
    auto* rb = b->AddComponent<Recorder>();
    auto* ra = a->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);  // depth-first, nearer first
    a->SetActive(false);
    // Switching a off hides b's recorder too, since b is below it; passing true brings both back.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The upward search starts at the object itself, so b's own recorder wins over a's.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(true), rb);
    EXPECT_EQ(eng::GameObject::Find("root/a/b"), nullptr);  // inactive
    a->SetActive(true);
    EXPECT_EQ(eng::GameObject::Find("root/a/b"), b);
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
}

TEST_F(LifecycleTest, SurvivorsOutliveSceneLoads) {
    auto* keep = new eng::GameObject("keep");
    keep->AddComponent<Recorder>()->label = "keep";
    eng::DontDestroyOnLoad(keep);
    auto* gone = new eng::GameObject("gone");
    gone->AddComponent<Recorder>()->label = "gone";
    // NewScene destroys gone at once, with no Step, so it is checked through a handle and its raw
    // pointer is left alone.
    eng::Ref<eng::GameObject> keepRef(keep), goneRef(gone);
    engine.NewScene("Next");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(eng::GameObject::Find("keep"), keep);
}

}  // namespace
