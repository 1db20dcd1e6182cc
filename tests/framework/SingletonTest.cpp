/*
 * Covers the ways a class can have one instance: plain objects made on first use, component
 * singletons that end with their scene, components that survive scene loads, and a keep-alive
 * component with one object per key. The component tests go through Instance or GetInstance, load
 * another scene or add a second copy, and step the engine so that pending removals take effect.
 * What they mainly compare is what goes when a duplicate appears: just the component, or the whole
 * object.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/DontDestroy.h"
#include "framework/Singleton.h"
#include "framework/SingletonScript.h"
#include "framework/gameobjects/DontDestroyThis.h"
#include "framework/matrix/MatrixWorld.h"
#include "tests/framework/FrameworkFixture.h"

namespace fwtest {

// Counts its own Awake calls, so a test can tell that the override still ran in a copy that the
// base had rejected.
class Announcer : public Qv::Cs::SingletonScript<Announcer> {
    ENG_OBJECT(Announcer, Qv::Cs::SingletonScript<Announcer>)
    int volume = 5;
    int awakes = 0;
    void Awake() override {
        // The base step comes first: it makes this the instance or marks it for removal. It
        // returns normally in both cases, so code after it also runs in a duplicate.
        SingletonScript::Awake();
        ++awakes;
    }
};

class Keeper : public Qv::Cs::DontDestroy<Keeper> {
    ENG_OBJECT(Keeper, Qv::Cs::DontDestroy<Keeper>)
};

class Marker : public eng::Component {
    ENG_OBJECT(Marker, eng::Component)
};

// Passing the class itself to the template gives each derived class an instance of its own.
struct Counter : Qv::Cs::Singleton<Counter> {
    int n = 0;
};
struct World : Qv::Matrix::MatrixWorld<World> {
    int cells = 0;
};

}  // namespace fwtest

ENG_REGISTER(fwtest::Announcer) {}
ENG_REGISTER(fwtest::Keeper) {}
ENG_REGISTER(fwtest::Marker) {}

namespace {

using fwtest::Announcer;
using fwtest::Keeper;
using fwtest::Marker;

class SingletonTest : public fwtest::FrameworkFixture {};

TEST_F(SingletonTest, PlainSingletonsAreMadeOncePerClass) {
    fwtest::Counter::Instance().n = 3;
    EXPECT_EQ(fwtest::Counter::Instance().n, 3);
    EXPECT_EQ(&fwtest::Counter::Instance(), &fwtest::Counter::Instance());
    fwtest::World::Instance().cells = 9;
    EXPECT_EQ(fwtest::World::Instance().cells, 9);
}

TEST_F(SingletonTest, ComponentSingletonLivesOnItsHolderAndIsRenewedPerScene) {
    Announcer* a = Announcer::Instance();
    ASSERT_NE(a, nullptr);
    eng::GameObject* holder = eng::GameObject::Find("_Announcer");
    ASSERT_NE(holder, nullptr) << "\"_\" and the simple class name, without namespaces";
    EXPECT_EQ(a->gameObject(), holder);
    EXPECT_EQ(holder->GetComponents<Announcer>().size(), 1u);
    EXPECT_EQ(Announcer::Instance(), a);
    a->volume = 9;
    // A Ref turns false when its object is destroyed; the raw pointer `a` would simply dangle
    // after the load below.
    eng::Ref<Announcer> old(a);

    eng::SceneManager::LoadScene("Empty");
    engine.Step(1);
    EXPECT_FALSE(old) << "the singleton belongs to its scene";
    Announcer* fresh = Announcer::Instance();
    ASSERT_NE(fresh, nullptr);
    // The 9 set above went with the old component, so this one has been newly built.
    EXPECT_EQ(fresh->volume, 5) << "a new scene starts from the defaults";
    EXPECT_EQ(fresh->gameObject(), eng::GameObject::Find("_Announcer"));
}

TEST_F(SingletonTest, SecondComponentRemovesItselfAndKeepsItsObject) {
    Announcer* first = Announcer::Instance();
    auto* stage = new eng::GameObject("stage");
    stage->AddComponent<Marker>();
    // Drops the lines written while the first instance was made, so the exact counts below cover
    // the second component alone.
    log.clear();
    Announcer* second = stage->AddComponent<Announcer>();
    // Reading `second` is still valid here because its removal waits for the end of the frame;
    // after Step(1) the pointer must not be used.
    EXPECT_EQ(second->awakes, 1) << "the subclass's creation step still runs after the base's";
    EXPECT_EQ(Lines("Destroy:").size(), 1u);
    auto texts = Lines();
    ASSERT_EQ(texts.size(), 2u);
    // Compares only the part before the first comma and line break. If that separator were
    // missing, find would give npos and the whole text would be compared.
    EXPECT_EQ(texts[0].substr(0, texts[0].find(",\n")), "TInstance:_Announcer");
    EXPECT_EQ(texts[1].substr(0, texts[1].find(",\n")), "Destroy:stage:Announcer");
    engine.Step(1);
    eng::Ref<eng::GameObject> stageRef(stage);
    ASSERT_TRUE(stageRef);
    // The duplicate component is gone, while the object and its Marker remain.
    EXPECT_EQ(stage->GetComponent<Announcer>(), nullptr);
    EXPECT_NE(stage->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(Announcer::Instance(), first);
}

TEST_F(SingletonTest, AnInstancePlacedInTheSceneBecomesTheInstance) {
    auto* placed = new eng::GameObject("Sound Stage");
    Announcer* a = placed->AddComponent<Announcer>();
    // The placed component registers itself when it is added, so Instance finds it and has no
    // reason to build a holder.
    EXPECT_EQ(Announcer::Instance(), a);
    EXPECT_EQ(eng::GameObject::Find("_Announcer"), nullptr) << "no holder is made";
}

TEST_F(SingletonTest, DontDestroySurvivesLoadsAndASecondCopyRemovesItsObject) {
    Keeper* k = Keeper::GetInstance();
    ASSERT_NE(k, nullptr);
    // The holder has a fixed name here, not one made from the class name as with Announcer.
    EXPECT_EQ(k->gameObject()->name(), "_DontDestroy");
    eng::Ref<Keeper> ref(k);
    eng::SceneManager::LoadScene("Empty");
    engine.Step(1);
    ASSERT_TRUE(ref) << "survives the scene load";
    EXPECT_EQ(Keeper::GetInstance(), k);

    auto* dup = new eng::GameObject("dup");
    dup->AddComponent<Marker>();
    log.clear();
    dup->AddComponent<Keeper>();
    eng::Ref<eng::GameObject> dupRef(dup);
    engine.Step(1);
    // Stricter than SingletonScript: components that share the object, like Marker here, are lost
    // with it.
    EXPECT_FALSE(dupRef) << "the whole object goes";
    EXPECT_EQ(Lines("Destroy:dup:Keeper").size(), 1u);
    EXPECT_EQ(Keeper::GetInstance(), k);
}

TEST_F(SingletonTest, KeepAliveComponentOnePerKey) {
    eng::SceneManager::LoadScene("Keep");
    engine.Step(1);
    eng::Ref<eng::GameObject> a(eng::GameObject::Find("KeeperA"));
    ASSERT_TRUE(a);
    EXPECT_EQ(eng::GameObject::Find("KeeperB"), nullptr) << "the later object of the same key removes itself";

    eng::SceneManager::LoadScene("Keep");  // entered again: its copy goes, the first stays
    // One frame more than the first time, as the reloaded scene's own copy has to appear and then
    // be removed.
    engine.Step(2);
    EXPECT_TRUE(a);
    EXPECT_EQ(eng::GameObject::Find("KeeperA"), a.get());
    // Exactly one persistent object shows that entering the scene again does not pile up copies.
    EXPECT_EQ(engine.persistentScene()->objectCount(), 1u);
    ASSERT_NE(eng::GameObject::Find("Plain"), nullptr);

    // Found without `eng::` because the argument's type belongs to that namespace.
    DestroyImmediate(a.get());
    auto* late = new eng::GameObject("late");
    late->AddComponent<DontDestroyThis>();  // key empty: reported, not kept
    EXPECT_EQ(Lines("no key set").size(), 1u);
    // Without a key the object stays an ordinary one and will go with its scene.
    EXPECT_EQ(late->scene(), engine.activeScene());
}

}  // namespace
