// The order between components of the after-frame walk: by the type's
// ExecutionOrder, equal orders in the order they woke, whatever order the objects
// were made in; the other walks keep the waking order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ExecutionOrder.h"
#include "engine/GameObject.h"

namespace {

std::vector<std::string> g_calls;

class Ordered : public eng::Component {
    ENG_OBJECT(Ordered, eng::Component)
    std::string label;
    eng::GameObject* spawnIn = nullptr;  // adds a Leader to this object during Update, once
    void Update() override {
        g_calls.push_back(label + ".Update");
        if (spawnIn) {
            spawnIn->AddComponent<Ordered>()->label = "spawned";
            spawnIn = nullptr;
        }
    }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
};
class Leader : public Ordered {
    ENG_OBJECT(Leader, Ordered)
};
class LeaderHeir : public Leader {
    ENG_OBJECT(LeaderHeir, Leader)
};
class Follower : public Ordered {
    ENG_OBJECT(Follower, Ordered)
};

}  // namespace

ENG_REGISTER(Ordered) {}
ENG_REGISTER(Leader) {
    ENG_ANNOTATE(eng::ExecutionOrder{-50});
}
ENG_REGISTER(LeaderHeir) {}
ENG_REGISTER(Follower) {
    ENG_ANNOTATE(eng::ExecutionOrder{50});
}

namespace {

class ExecutionOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    template <typename T>
    T* Make(const std::string& label) {
        T* c = (new eng::GameObject(label))->AddComponent<T>();
        c->label = label;
        return c;
    }
    std::vector<std::string> Calls(const std::string& callback) {
        std::vector<std::string> out;
        for (const std::string& c : g_calls)
            if (c.ends_with("." + callback)) out.push_back(c.substr(0, c.size() - callback.size() - 1));
        return out;
    }
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
};

TEST_F(ExecutionOrderTest, TheAfterFrameWalkFollowsTheTypeOrderThenTheWakingOrder) {
    Make<Follower>("follower1");
    Make<Ordered>("plain1");
    Make<LeaderHeir>("heir");  // inherits its base's order
    Make<Follower>("follower2");
    Make<Leader>("leader");
    Make<Ordered>("plain2");
    engine.Step(1);
    EXPECT_EQ(Calls("LateUpdate"),
              (std::vector<std::string>{"heir", "leader", "plain1", "plain2", "follower1", "follower2"}));
    EXPECT_EQ(Calls("Update"),
              (std::vector<std::string>{"follower1", "plain1", "heir", "follower2", "leader", "plain2"}));
}

TEST_F(ExecutionOrderTest, AComponentMadeDuringAWalkTakesItsPlaceFromTheNextFrame) {
    Make<Leader>("leader");
    Ordered* plain = Make<Ordered>("plain");
    Make<Follower>("follower");
    // The plain one adds a component of order 0 to the leader's object mid-walk:
    // the walk goes on unshifted (nobody twice, nobody skipped).
    plain->spawnIn = eng::GameObject::Find("leader");
    engine.Step(1);
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"leader", "plain", "follower"}));
    EXPECT_EQ(Calls("LateUpdate"), (std::vector<std::string>{"leader", "plain", "follower"}));
    g_calls.clear();
    engine.Step(1);
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"leader", "plain", "follower", "spawned"}));
    EXPECT_EQ(Calls("LateUpdate"), (std::vector<std::string>{"leader", "plain", "spawned", "follower"}));
}

TEST_F(ExecutionOrderTest, DestroyedComponentsLeaveTheOrderIntact) {
    Make<Follower>("follower");
    Make<Leader>("leader1");
    Make<Leader>("leader2");
    engine.Step(1);
    eng::Destroy(eng::GameObject::Find("leader1"));
    engine.Step(1);
    g_calls.clear();
    Make<Leader>("leader3");
    engine.Step(1);
    EXPECT_EQ(Calls("LateUpdate"), (std::vector<std::string>{"leader2", "leader3", "follower"}));
}

}  // namespace
