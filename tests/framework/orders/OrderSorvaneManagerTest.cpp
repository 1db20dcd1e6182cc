/*
 * Checks a manager that calls the hooks of its registered items in list order instead of leaving
 * the order to the engine. Items append their name and hook to a global log, which tests clear
 * between frames and then compare. The cases cover moving, inserting and removing entries, also
 * from inside a running hook, and items destroyed while still listed. The last test loads the list
 * from a scene description and adds a second manager to see which one survives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "framework/orders/OrderSorvaneManager.h"
#include "framework/orders/TestOrder.h"

namespace {

// Shared by the whole file because the engine creates the items and gives them no log of their
// own. It outlives a test, so SetUp has to clear it.
std::vector<std::string> g_log;

class OrderItem : public AbsOrderSorvane {
    ENG_OBJECT(OrderItem, AbsOrderSorvane)
    std::function<void()> onUpdate;
    void OrderAwake() override { g_log.push_back(gameObject()->name() + ".awake"); }
    void OrderStart() override { g_log.push_back(gameObject()->name() + ".start"); }
    void OrderUpdate() override {
        // Written before the callback, so the log keeps the item's turn even if the callback takes
        // the item off the list.
        g_log.push_back(gameObject()->name() + ".update");
        if (onUpdate) onUpdate();
    }
    void OrderLateUpdate() override { g_log.push_back(gameObject()->name() + ".late"); }
    void OrderOnDestroy() override { g_log.push_back(gameObject()->name() + ".destroy"); }
};

}  // namespace

ENG_REGISTER(OrderItem) {}

namespace {

using Lines = std::vector<std::string>;

struct OrderSorvaneManagerTest : ::testing::Test {
    // Must come first: the manager and the items below are created as the members after it are
    // initialised, and they live in this engine.
    eng::Engine engine;
    OrderSorvaneManager* manager = OrderSorvaneManager::Instance();
    OrderItem* a = Item("A");
    OrderItem* b = Item("B");
    OrderItem* c = Item("C");

    static OrderItem* Item(const std::string& name) { return (new eng::GameObject(name))->AddComponent<OrderItem>(); }
    void SetUp() override {
        // Registration order fixes the positions A 0, B 1, C 2. The log is cleared afterwards, so
        // lines from creation and registration do not reach the tests.
        for (auto* i : {a, b, c}) manager->Register(i);
        g_log.clear();
    }
    // The hooks of one kind in the last frame.
    static Lines Only(const std::string& hook) {
        // Filters everything logged since the last clear by its ending, in the order written:
        // ".update" keeps "B.update" and drops "B.late".
        Lines out;
        for (auto& l : g_log)
            if (l.size() > hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(OrderSorvaneManagerTest, HooksFollowTheListOrder) {
    EXPECT_EQ(manager->gameObject()->name(), "_OrderSorvaneManager");
    engine.Step(1);
    // The manager goes hook by hook and not item by item: the starts come before the first update,
    // and the updates before the first late update.
    EXPECT_EQ(g_log, (Lines{"A.start", "B.start", "C.start", "A.update", "B.update", "C.update", "A.late", "B.late",
                            "C.late"}));
    // Moves C from the end to the front, turning A, B, C into C, A, B.
    manager->ChangeOrder(c, 0);
    g_log.clear();
    engine.Step(1);
    EXPECT_EQ(Only(".update"), (Lines{"C.update", "A.update", "B.update"}));
    // This overload takes positions: the entry at 0, now C, goes to 2, which restores A, B, C.
    manager->ChangeOrder(0, 2);
    EXPECT_EQ(manager->GetOrder(c), 2);
    manager->ChangeOrder(5, 0);  // outside: nothing
    EXPECT_EQ(manager->GetOrder(a), 0);
    g_log.clear();
    // Destroying the manager alone passes the destroy hook to its items, in list order and within
    // one step.
    eng::Destroy(manager->gameObject());
    engine.Step(1);
    EXPECT_EQ(Only(".destroy"), (Lines{"A.destroy", "B.destroy", "C.destroy"}));
}

TEST_F(OrderSorvaneManagerTest, RegisterKeepsEachItemOnceAndLookupsStayInRange) {
    // A is already listed, so the requested position 2 is ignored and A stays at 0. Moving an item
    // takes ChangeOrder.
    manager->Register(a, 2);
    manager->Register(b);
    EXPECT_EQ(manager->orderSorvanes.size(), 3u);
    EXPECT_EQ(manager->GetOrder(a), 0);
    EXPECT_EQ(manager->GetItem(-1), nullptr);
    EXPECT_EQ(manager->GetItem(3), nullptr);
    EXPECT_EQ(manager->GetItem(1), b);
    OrderItem* d = Item("D");
    // The list holds three entries, so 3 is the highest valid position and means append; 4 would
    // leave a gap and throws.
    EXPECT_THROW(manager->Register(d, 4), std::out_of_range);
    manager->Register(d, 3);
    EXPECT_EQ(manager->GetOrder(d), 3);
    manager->Unregister(d);
    // Removing an item that is not listed does nothing, and its order is then reported as -1.
    manager->Unregister(d);
    EXPECT_EQ(manager->GetOrder(d), -1);
}

TEST_F(OrderSorvaneManagerTest, ListChangesFromHooksNeitherSkipNorRepeat) {
    engine.Step(1);
    OrderItem* d = Item("D");
    OrderItem* e = Item("E");
    // B puts E first, removes itself and A, and appends D.
    b->onUpdate = [&] {
        // Runs in the middle of the update round, when A and B have had their turn. The list goes
        // from A, B, C to E, A, B, C, then loses B and A and gains D, giving E, C, D. This round
        // goes on with C and D; E sits before the current place and waits for the next frame.
        manager->Register(e, 0);
        manager->Unregister(b);
        manager->Unregister(a);
        manager->Register(d);
        b->onUpdate = nullptr;
    };
    g_log.clear();
    engine.Step(1);
    EXPECT_EQ(Only(".update"), (Lines{"A.update", "B.update", "C.update", "D.update"}));
    g_log.clear();
    engine.Step(1);
    EXPECT_EQ(Only(".update"), (Lines{"E.update", "C.update", "D.update"}));
}

TEST_F(OrderSorvaneManagerTest, DestroyedItemsAreSkippedButStayListed) {
    engine.Step(1);
    eng::Destroy(b->gameObject());
    g_log.clear();
    engine.Step(2);
    // Two frames of A and C. B is left out from the first frame on, although its entry still
    // counts in the size below.
    EXPECT_EQ(Only(".update"), (Lines{"A.update", "C.update", "A.update", "C.update"}));
    EXPECT_EQ(manager->orderSorvanes.size(), 3u);
}

TEST(OrderSorvaneSceneTest, SceneListRepeatsEntriesAndADuplicateManagerPassesItsAwakeBeforeGoing) {
    eng::Engine engine;
    eng::LogCapture cap;
    const eng::Json node = eng::Json::parse(R"({
        "name": "Root",
        "children": [
            { "name": "Cube", "components": [ { "type": "TestOrder" } ] },
            { "name": "Mgr", "components": [ { "type": "OrderSorvaneManager",
              "orderSorvanes": [ { "ref": "Cube", "component": "TestOrder" },
                                 { "ref": "Cube", "component": "TestOrder" } ] } ] }
        ]})");
    eng::ObjectBuilder::BuildNode(node, "orders.json", nullptr);
    // Cube is listed twice, and unlike Register the scene list keeps both entries, so each hook
    // reaches it twice.
    EXPECT_EQ(cap.count("Cube:TestOrder OrderAwake"), 2u);
    engine.Step(1);
    EXPECT_EQ(cap.count("CubeTestOrder OrderStart"), 2u);
    EXPECT_EQ(cap.count("CubeTestOrder OrderUpdate"), 2u);
    EXPECT_EQ(cap.count("CubeTestOrder OrderLateUpdate"), 2u);

    // A second manager: its creation callback reaches its own list, then it goes.
    auto* first = OrderSorvaneManager::Instance();
    // The manager from the scene has become the instance, so the call did not create one under the
    // default name.
    EXPECT_EQ(first->gameObject()->name(), "Mgr");
    cap.clear();
    eng::Json second = node;
    second["name"] = "Root2";
    // One entry instead of two, so the counts tell the managers apart: 1 below comes from the
    // second list, 2 after the step from the first.
    second["children"][1]["components"][0]["orderSorvanes"] = eng::Json::parse(R"([{ "ref": "Cube", "component": "TestOrder" }])");
    eng::ObjectBuilder::BuildNode(second, "orders2.json", nullptr);
    EXPECT_EQ(cap.count("Cube:TestOrder OrderAwake"), 1u);
    EXPECT_TRUE(cap.contains("TInstance:Mgr"));
    EXPECT_TRUE(cap.contains("Destroy:Mgr:OrderSorvaneManager"));
    engine.Step(1);
    EXPECT_EQ(OrderSorvaneManager::Instance(), first);
    // Had the second manager still been running, its single entry would have made this 3.
    EXPECT_EQ(cap.count("CubeTestOrder OrderUpdate"), 2u);  // the first manager's list only
}

}  // namespace
