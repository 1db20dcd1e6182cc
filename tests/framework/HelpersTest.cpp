/*
 * Checks the helpers that find, create and change game objects and components. Small object trees
 * are built in the fixture's engine, and a test component with registered members serves as the
 * thing to find, add and set by name. Several tests destroy or rename an object halfway to see how
 * lists and maps of references deal with entries that are dead or no longer match. The setter
 * tests also read the captured log, where a failed set is reported instead of being thrown to the
 * caller.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "framework/components/ComponentExtension.h"
#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/FindGameObject.h"
#include "framework/gameobjects/GameObjectHelper.h"
#include "framework/gameobjects/GameObjectMap.h"
#include "framework/gameobjects/GameObjectPool.h"
#include "tests/framework/FrameworkFixture.h"

namespace fwtest {

// Offers both kinds of member the setters work on: level is a plain public field, while scale can
// be reached only through its getter and setter.
class Gauge : public eng::Component {
    ENG_OBJECT(Gauge, eng::Component)
    float level = 0;
    std::string label;
    int scale() const { return scale_; }
    void setScale(int s) { scale_ = s; }

private:
    int scale_ = 1;
};

// A map a deriving class reads.
class OpenMap : public Qv::GameObjects::GameObjectMap {
public:
    using GameObjectMap::GameObjectMap;
    // Returns null both for a name that is not in the map and for one stored without an object;
    // size() tells these two apart.
    eng::GameObject* At(const std::string& n) const {
        auto it = goMap.find(n);
        return it == goMap.end() ? nullptr : it->second.get();
    }
    size_t size() const { return goMap.size(); }
};

}  // namespace fwtest

// These names are what the setters look up from their string argument. Fields and properties are
// kept apart, so asking for scale as a field or level as a property fails.
ENG_REGISTER(fwtest::Gauge) {
    ENG_FIELD(level);
    ENG_FIELD(label);
    ENG_PROPERTY(scale, scale, setScale);
}

namespace {

using fwtest::Gauge;
using Qv::Components::ComponentHelper;
using Qv::GameObjects::GameObjectHelper;

class HelpersTest : public fwtest::FrameworkFixture {
protected:
    // root / a / b
    eng::GameObject* Tree() {
        // Only the root is returned; the tests reach the others by path, such as "a/b".
        auto* root = new eng::GameObject("root");
        auto* a = new eng::GameObject("a");
        auto* b = new eng::GameObject("b");
        a->transform()->SetParent(root->transform());
        b->transform()->SetParent(a->transform());
        return root;
    }
};

TEST_F(HelpersTest, FindOrNewPrefersTheGivenThenTheNamedObject) {
    auto* named = new eng::GameObject("_UI");
    auto* other = new eng::GameObject("other");
    EXPECT_EQ(GameObjectHelper::FindOrNew("_UI"), named);
    // A live object passed in wins even though its name differs from the one asked for.
    EXPECT_EQ(GameObjectHelper::FindOrNew("_UI", other), other);
    eng::GameObject* made = GameObjectHelper::FindOrNew("_Handler");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "_Handler");
    EXPECT_EQ(made->transform()->parent(), nullptr);
    EXPECT_EQ(GameObjectHelper::FindOrNew("_Handler"), made);

    // The reference is taken while the object still lives, because the plain pointer must not be
    // used once it is destroyed.
    eng::Ref<eng::GameObject> gone(other);
    eng::DestroyImmediate(other);
    EXPECT_EQ(GameObjectHelper::FindOrNew("_UI", gone.get()), named) << "a dead object counts as missing";
    EXPECT_EQ(GameObjectHelper::Find("nobody", nullptr), nullptr);
    EXPECT_EQ(GameObjectHelper::Find("_UI", nullptr), named);
}

TEST_F(HelpersTest, FindOrNewBelowAParentByPath) {
    eng::GameObject* root = Tree();
    eng::GameObject* b = root->transform()->Find("a/b")->gameObject();
    // The arguments are the name for a new child, the path to search, and the parent. Here the
    // path leads to an existing object, so nothing is made.
    EXPECT_EQ(GameObjectHelper::FindOrNew("b", "a/b", root), b);
    // Nothing is at a/c, so c is put directly under root. The second call searches a/c again,
    // misses root/c, and makes another.
    eng::GameObject* c1 = GameObjectHelper::FindOrNew("c", "a/c", root);
    eng::GameObject* c2 = GameObjectHelper::FindOrNew("c", "a/c", root);
    EXPECT_NE(c1, c2) << "the path differs from where the new child goes, so each call makes one";
    EXPECT_EQ(c1->transform()->parent(), root->transform());
}

TEST_F(HelpersTest, SetLayerRecursivelyReachesEveryDescendant) {
    eng::GameObject* root = Tree();
    // Switching a off also makes b inactive in the tree, yet both must still be reached.
    root->transform()->Find("a")->gameObject()->SetActive(false);
    GameObjectHelper::SetLayerRecursively(root, 19);
    EXPECT_EQ(root->layer(), 19);
    EXPECT_EQ(root->transform()->Find("a/b")->gameObject()->layer(), 19) << "inactive ones too";
}

TEST_F(HelpersTest, GetGameObjectCachesLookupsByName) {
    std::vector<eng::Ref<eng::GameObject>> list;
    auto* panel = new eng::GameObject("Panel");
    EXPECT_EQ(GameObjectHelper::GetGameObject("Panel", list), panel) << "found in the scene and returned";
    ASSERT_EQ(list.size(), 1u);
    // List entries are matched by the name they bear now, not by the name they were first looked
    // up with.
    panel->setName("Renamed");
    auto* again = new eng::GameObject("Panel");
    EXPECT_EQ(GameObjectHelper::GetGameObject("Renamed", list), panel) << "the list is searched first";
    // The scene would have given the same object, so it is the unchanged size that proves the list
    // answered.
    EXPECT_EQ(list.size(), 1u);

    EXPECT_EQ(GameObjectHelper::GetGameObject("Nobody", list), nullptr);
    EXPECT_EQ(list.size(), 1u) << "a name no object bears appends nothing";

    // Gets its old name back first, so the list holds a dead entry for exactly the name asked for
    // next.
    panel->setName("Panel");
    eng::DestroyImmediate(panel);
    EXPECT_EQ(GameObjectHelper::GetGameObject("Panel", list), again) << "dead entries are skipped";
    // The dead entry is passed over but not removed; the live object from the scene is appended
    // behind it.
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(HelpersTest, ComponentGetAndChildren) {
    eng::GameObject* root = Tree();
    // The new object has no Gauge yet, so Get adds one; the next call must return that same
    // component and not a second one.
    Gauge* g = ComponentHelper::Get<Gauge>(root);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(ComponentHelper::Get<Gauge>(root), g);
    EXPECT_EQ(ComponentHelper::Get(root, Gauge::StaticType()), g);
    eng::Component* byType = ComponentHelper::Get(root->transform()->Find("a")->gameObject(), Gauge::StaticType());
    EXPECT_NE(dynamic_cast<Gauge*>(byType), nullptr);

    EXPECT_EQ(ComponentHelper::GetChild(root, "a/b"), root->transform()->Find("a/b")->gameObject());
    EXPECT_EQ(ComponentHelper::GetChild(root, "a/x"), nullptr);
    // Unlike Get, GetChild adds nothing when the component is missing.
    EXPECT_EQ(ComponentHelper::GetChild<Gauge>(root, "a/b"), nullptr);
    EXPECT_EQ(ComponentHelper::GetChildOrNew<Gauge>(root, "a/x"), nullptr) << "no object at the path: none, nothing added";
    Gauge* onB = ComponentHelper::GetChildOrNew<Gauge>(root, "a/b");
    ASSERT_NE(onB, nullptr);
    EXPECT_EQ(ComponentHelper::GetChild<Gauge>(root, "a/b"), onB);

    EXPECT_EQ(Qv::Components::ComponentExtension::Get<Gauge>(onB, nullptr), onB) << "no live object: self";
    EXPECT_EQ(Qv::Components::ComponentExtension::Get<Gauge>(onB, root), g);
    EXPECT_EQ(FindGameObject::GetRootGameObject(onB->gameObject()), root);
    EXPECT_EQ(FindGameObject::GetRootGameObject(root), root);
}

TEST_F(HelpersTest, ReflectionSettersLogFailuresAndKeepEarlierWork) {
    eng::GameObject* root = Tree();
    eng::GameObject* b = root->transform()->Find("a/b")->gameObject();
    Gauge* g0 = ComponentHelper::Get<Gauge>(root);
    Gauge* g1 = ComponentHelper::Get<Gauge>(b);

    // Object a has no Gauge. The setters for children pass over it silently, which the empty log
    // below confirms.
    ComponentHelper::SetFieldInChildren<Gauge>(root, "level", 2.5f);
    EXPECT_FLOAT_EQ(g0->level, 2.5f);
    EXPECT_FLOAT_EQ(g1->level, 2.5f);
    ComponentHelper::SetPropertyInChildren<Gauge>(root, "scale", 4);
    EXPECT_EQ(g1->scale(), 4);
    // Touches b alone: the root keeps the 4 from the call before.
    ComponentHelper::SetProperty<Gauge>(b, "scale", 7);
    EXPECT_EQ(g1->scale(), 7);
    EXPECT_EQ(g0->scale(), 4);
    EXPECT_TRUE(Lines().empty());

    struct Case {
        std::function<void()> call;
        const char* fragment;
    };
    // One row for each way to fail: component missing, a field asked for as a property, a property
    // asked for as a field, and a value of the wrong type. The last passes 1.0, a double, which is
    // not converted to float.
    const Case cases[] = {
        {[&] { ComponentHelper::SetProperty<Gauge>(root->transform()->Find("a")->gameObject(), "scale", 1); }, "no fwtest.Gauge on a"},
        {[&] { ComponentHelper::SetProperty<Gauge>(root, "level", 1.0f); }, "no property \"level\""},
        {[&] { ComponentHelper::SetFieldInChildren<Gauge>(root, "scale", 1); }, "no field \"scale\""},
        {[&] { ComponentHelper::SetFieldInChildren<Gauge>(root, "level", 1.0); }, "the value is not a float"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so exactly one line has to come from that call.
        log.clear();
        c.call();
        auto texts = Lines();
        ASSERT_EQ(texts.size(), 1u) << c.fragment;
        EXPECT_NE(texts[0].find(c.fragment), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find("invalid_argument"), std::string::npos) << "the error's full text: " << texts[0];
    }
    EXPECT_FLOAT_EQ(g0->level, 2.5f) << "failed sets change nothing";
}

TEST_F(HelpersTest, PoolAndMap) {
    auto* button = new eng::GameObject("Button");
    button->AddComponent<Gauge>();
    // No pool exists yet, so Instance makes one on an object of its own; later calls return it.
    GameObjectPool* pool = GameObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name(), "_GameObjectPool");
    EXPECT_EQ(GameObjectPool::Instance(), pool);
    EXPECT_EQ(pool->Find("Button"), button);
    EXPECT_EQ(pool->FindComponent<Gauge>("Button"), button->GetComponent<Gauge>());
    EXPECT_EQ(pool->FindComponent<Gauge>("Missing"), nullptr);
    pool->Add(button);
    pool->Add(button);
    // One entry comes from looking Button up and two from Add; the failed search for Missing left
    // none.
    EXPECT_EQ(pool->gameObjects.size(), 3u) << "duplicates are kept";
    pool->Remove(button);
    // Remove takes out a single entry, not every duplicate.
    EXPECT_EQ(pool->gameObjects.size(), 2u);

    auto* newer = (new eng::GameObject("second pool"))->AddComponent<GameObjectPool>();
    EXPECT_EQ(GameObjectPool::Instance(), newer) << "the newest pool wins";
    eng::DestroyImmediate(newer->gameObject());
    // Some pool must still be returned after the newest is gone; which one is left open.
    EXPECT_NE(GameObjectPool::Instance(), nullptr);

    fwtest::OpenMap map({"Button", "", "Missing"});
    EXPECT_EQ(map.size(), 2u) << "an empty name is ignored; a missing one is stored as none";
    EXPECT_EQ(map.At("Button"), button);
    EXPECT_EQ(map.At("Missing"), nullptr);
    auto* late = new eng::GameObject("Missing");
    // Adding a name again retries the search if no live object is stored for it, so the object
    // created since is now found.
    map.AddGameObjectName("Missing");
    EXPECT_EQ(map.At("Missing"), late);
    eng::DestroyImmediate(button);
    auto* replacement = new eng::GameObject("Button");
    map.AddGameObjectName("Button");
    EXPECT_EQ(map.At("Button"), replacement) << "a dead entry is looked up again";
}

}  // namespace
