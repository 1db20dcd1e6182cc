// The per-frame walks: which components they call (those whose class overrides a
// per-frame callback, however it declares it), and what a callback may do to the
// others during a walk: enable, disable, destroy (deferred or at once), deactivate
// their parent or move them under an inactive one.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// Who each callback reached, in order, by callback name.
std::map<std::string, std::vector<std::string>> g_calls;

class Walker : public eng::Component {
    ENG_OBJECT(Walker, eng::Component)
    std::string label;
    std::function<void()> onUpdate;  // runs once, in the next Update
    void FixedUpdate() override { g_calls["FixedUpdate"].push_back(label); }
    void Update() override {
        g_calls["Update"].push_back(label);
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
    void LateUpdate() override { g_calls["LateUpdate"].push_back(label); }
};

// Only the after-frame callback.
class LateOnly : public eng::Component {
    ENG_OBJECT(LateOnly, eng::Component)
    void LateUpdate() override { g_calls["LateUpdate"].push_back("late"); }
};

// Inherits its Update from a registered base.
class WalkerHeir : public Walker {
    ENG_OBJECT(WalkerHeir, Walker)
};

// No per-frame callback at all.
class Quiet : public eng::Component {
    ENG_OBJECT(Quiet, eng::Component)
    void Start() override { g_calls["Start"].push_back("quiet"); }
};

// Overrides Update in private.
class Hidden : public eng::Component {
    ENG_OBJECT(Hidden, eng::Component)
private:
    void Update() override { g_calls["Update"].push_back("hidden"); }
};

// A class with no registration of its own: its type reads as Quiet, which has no Update.
class Unregistered : public Quiet {
public:
    void Update() override { g_calls["Update"].push_back("unregistered"); }
};

}  // namespace

ENG_REGISTER(Walker) {}
ENG_REGISTER(LateOnly) {}
ENG_REGISTER(WalkerHeir) {}
ENG_REGISTER(Quiet) {}
ENG_REGISTER(Hidden) {}

namespace {

class FrameWalkTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Walker* Make(const std::string& label, eng::GameObject* parent = nullptr) {
        auto* g = new eng::GameObject(label);
        if (parent) g->transform()->SetParent(parent->transform());
        auto* w = g->AddComponent<Walker>();
        w->label = label;
        return w;
    }
    static const std::vector<std::string>& Calls(const std::string& callback) { return g_calls[callback]; }
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
};

TEST_F(FrameWalkTest, EachWalkCallsTheComponentsThatHaveItsCallback) {
    auto* g = new eng::GameObject("g");
    g->AddComponent<Quiet>();
    g->AddComponent<LateOnly>();
    g->AddComponent<WalkerHeir>()->label = "heir";
    g->AddComponent<Hidden>();
    g->AddComponent(std::make_unique<Unregistered>());
    engine.Step(1);
    EXPECT_EQ(Calls("Start"), (std::vector<std::string>{"quiet", "quiet"}));
    EXPECT_EQ(Calls("FixedUpdate"), (std::vector<std::string>{"heir"}));
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"heir", "hidden", "unregistered"}));
    EXPECT_EQ(Calls("LateUpdate"), (std::vector<std::string>{"late", "heir"}));
}

TEST_F(FrameWalkTest, ChangesMadeDuringAWalkReachTheComponentsNotYetCalled) {
    // a's Update acts on b, c and d, which come after it in every walk.
    struct Case {
        const char* what;
        std::function<void(Walker& b, Walker& c, Walker& d)> act;
        std::vector<std::string> updates, lateUpdates, nextUpdates;
    };
    const Case cases[] = {
        {"disable b",
         [](Walker& b, Walker&, Walker&) { b.setEnabled(false); },
         {"a", "c", "d"},
         {"a", "c", "d"},
         {"a", "c", "d"}},
        {"destroy b",
         [](Walker& b, Walker&, Walker&) { eng::Destroy(&b); },
         {"a", "c", "d"},
         {"a", "c", "d"},
         {"a", "c", "d"}},
        {"destroy b's object now",
         [](Walker& b, Walker&, Walker&) { eng::DestroyImmediate(b.gameObject()); },
         {"a", "c", "d"},
         {"a", "c", "d"},
         {"a", "c", "d"}},
        {"destroy b and c now",
         [](Walker& b, Walker& c, Walker&) {
             eng::DestroyImmediate(&b);
             eng::DestroyImmediate(&c);
         },
         {"a", "d"},
         {"a", "d"},
         {"a", "d"}},
        {"deactivate the parent of c and d",
         [](Walker&, Walker& c, Walker&) { c.transform()->parent()->gameObject()->SetActive(false); },
         {"a", "b"},
         {"a", "b"},
         {"a", "b"}},
        {"move d under an inactive object",
         [](Walker&, Walker&, Walker& d) {
             auto* off = new eng::GameObject("off");
             off->SetActive(false);
             d.transform()->SetParent(off->transform());
         },
         {"a", "b", "c"},
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"disable and enable b again",
         [](Walker& b, Walker&, Walker&) {
             b.setEnabled(false);
             b.setEnabled(true);
         },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine.NewScene();
        Walker* a = Make("a");
        Walker* b = Make("b");
        auto* parent = new eng::GameObject("parent");
        Walker* c = Make("c", parent);
        Walker* d = Make("d", parent);
        engine.Step(1);
        g_calls.clear();
        const eng::Ref<Walker> rb(b), rc(c), rd(d);
        a->onUpdate = [&k, rb, rc, rd] { k.act(*rb, *rc, *rd); };
        engine.Step(1);
        EXPECT_EQ(Calls("Update"), k.updates);
        EXPECT_EQ(Calls("LateUpdate"), k.lateUpdates);
        g_calls.clear();
        engine.Step(1);
        EXPECT_EQ(Calls("Update"), k.nextUpdates);
    }
}

TEST_F(FrameWalkTest, AComponentEnabledDuringAWalkStartsOnTheNextFrame) {
    Walker* a = Make("a");
    Walker* late = Make("late");
    late->setEnabled(false);  // never started
    Walker* again = Make("again");
    engine.Step(1);
    again->setEnabled(false);  // started, then off
    engine.Step(1);
    g_calls.clear();
    const eng::Ref<Walker> rl(late), ra(again);
    a->onUpdate = [rl, ra] {
        rl->setEnabled(true);
        ra->setEnabled(true);
    };
    engine.Step(1);
    // Started before, so called on in the same walk; the other waits for its Start.
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"a", "again"}));
    EXPECT_EQ(Calls("LateUpdate"), (std::vector<std::string>{"a", "again"}));
    g_calls.clear();
    engine.Step(1);
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"a", "late", "again"}));
}

}  // namespace
