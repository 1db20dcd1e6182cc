/*
 * Drives data from JSON text on disk to live objects. A test writes files under a scratch asset
 * root, loads them through the resource cache, and then instantiates or validates the result, with
 * a small component as the target whose fields and references can be read back. Bad content
 * surfaces as a DataError whose text is checked, while a refused path or an absent file gives a
 * null load. The asset root and the cache outlive a test, so the fixture swaps the root in first
 * and afterwards restores it with the cache emptied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "tests/support/Roots.h"

namespace {

// Holds a field for each kind of value the JSON in these tests supplies: fraction, whole number,
// text, vector, list, and references to a transform, a component and an object.
class Door : public eng::Component {
    ENG_OBJECT(Door, eng::Component)
    float speed = 1;
    int count = 0;
    std::string label;
    eng::Vector3 offset{0};
    std::vector<int> steps;
    eng::Ref<eng::Transform> hinge;
    eng::Ref<Door> other;
    eng::Ref<eng::GameObject> target;
    // Samples the hinge at the moment Awake runs. A check made after Instantiate has returned
    // could not tell whether the reference was set before or after Awake.
    bool awokeWithHinge = false;
    void Awake() override { awokeWithHinge = static_cast<bool>(hinge); }
};

}  // namespace

// These identifiers are the keys used in the JSON, so renaming a member breaks the data that names
// it. awokeWithHinge is left out, which leaves Awake as the one place that sets it.
ENG_REGISTER(Door) {
    ENG_FIELD(speed);
    ENG_FIELD(count);
    ENG_FIELD(label);
    ENG_FIELD(offset);
    ENG_FIELD(steps);
    ENG_FIELD(hinge);
    ENG_FIELD(other);
    ENG_FIELD(target);
}

namespace {

// A scratch asset root with the files each test writes.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = td::test::scratchDir("td-assets");
        std::filesystem::create_directories(root_ / "Resources");
        std::filesystem::create_directories(root_ / "scenes");
        // Has to be read before the swap on the next line, or TearDown would restore the scratch
        // folder instead of the real root.
        saved_ = eng::Paths::assetRoot();
        eng::Paths::setAssetRoot(root_);
    }
    void TearDown() override {
        // Cached templates came from files that are about to be deleted. If they stayed, a later
        // test loading the same path, as two tests do with "Deep/t", could be given this test's
        // content.
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
        std::filesystem::remove_all(root_);
    }
    // Takes a path relative to the scratch root and creates missing folders. An existing file is
    // overwritten, which the case loops use to run many bodies through one path. The stream is a
    // temporary, so it is closed at the end of its statement and the text can be loaded straight
    // away.
    void Write(const std::string& rel, const std::string& text) {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // The path is relative to Resources and carries no extension: "Doors/door" reads
    // Resources/Doors/door.prefab.json. A refused or missing path gives null, so tests check the
    // result before using it.
    std::shared_ptr<eng::Template> Load(const std::string& path) { return eng::Resources::Load<eng::Template>(path); }

    // Built before SetUp and destroyed after TearDown, so an active scene exists for the whole
    // body of a test.
    eng::Engine engine;
    std::filesystem::path root_, saved_;
};

// The root object has no name of its own and takes it from the file, giving "door(Clone)". A
// reference path starts at the object that holds it: "Frame/Hinge" goes down two children, an
// empty path is the object itself, and "component" picks a component on the object found.
TEST_F(TemplateTest, BuildsFieldsReferencesAndCloneName) {
    Write("Resources/Doors/door.prefab.json", R"({
      "components": [{"type": "Door", "speed": 2.5, "count": 3, "label": "A", "offset": [1, 2, 3], "steps": [1, 2],
                      "hinge": {"ref": "Frame/Hinge"}, "other": {"ref": "Frame/Hinge", "component": "Door"},
                      "target": {"ref": ""}}],
      "children": [{"name": "Frame", "position": [0, 1, 0],
                    "children": [{"name": "Hinge", "rotation": [0, 90, 0], "components": [{"type": "Door"}]}]}]
    })");
    auto t = Load("Doors/door");
    ASSERT_TRUE(t);
    eng::GameObject* g = eng::Instantiate(*t);
    EXPECT_EQ(g->name(), "door(Clone)");
    auto* d = g->GetComponent<Door>();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->speed, 2.5f);
    EXPECT_EQ(d->count, 3);
    EXPECT_EQ(d->label, "A");
    EXPECT_EQ(d->steps, (std::vector<int>{1, 2}));
    // The root's components come before its children in the data, so this link can only be right
    // if references are resolved once the whole tree exists.
    EXPECT_EQ(d->hinge.get(), g->transform()->Find("Frame/Hinge"));
    EXPECT_EQ(d->other.get(), g->transform()->Find("Frame/Hinge")->gameObject()->GetComponent<Door>());
    EXPECT_EQ(d->target.get(), g);
    EXPECT_TRUE(d->awokeWithHinge) << "references are set before Awake";
    // Frame is raised by 1 and Hinge sits at Frame's origin, so the world height is 0 + 1 + 0 = 1.
    // Hinge's own rotation does not move it.
    EXPECT_NEAR(d->hinge->position().y, 1.0f, 1e-5f);
    EXPECT_EQ(t, Load("Doors/door")) << "loaded once and cached";
}

// Each body holds one mistake, and the error must name both the file and the key or value at
// fault. Loading succeeds for all of them, because these mistakes are found by Validate and not by
// the parse. The last case uses its own file as its template, which has to end in an error instead
// of endless recursion.
TEST_F(TemplateTest, BadDataNamesFileObjectAndKey) {
    struct Case {
        const char* body;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Door", "sped": 1}]})", "key \"sped\""},
        {R"({"components": [{"type": "Dor"}]})", "unknown component type"},
        {R"({"components": [{"type": "Door", "count": 1.5}]})", "expected a whole number"},
        {R"({"components": [{"type": "Door", "hinge": {"ref": "Nope"}}]})", "no object at this path"},
        {R"({"colour": 1})", "key \"colour\""},
        {R"({"components": [{"type": "Door", "other": {"ref": "", "component": "Transform"}}]})", "is not a Door"},
        {R"({"template": "Loop/self"})", "contains itself"},
    };
    for (const auto& c : cases) {
        Write("Resources/Loop/self.prefab.json", c.body);
        // The cases share one path, so without this the loader would hand back the template of the
        // first case each time.
        eng::Resources::ClearCache();
        auto t = Load("Loop/self");
        ASSERT_TRUE(t);
        try {
            eng::ObjectBuilder::Validate(*t);
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const eng::DataError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("self.prefab.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.fragment), std::string::npos) << msg;
        }
        EXPECT_EQ(engine.activeScene()->objectCount(), 0u) << "a failed build leaves nothing behind: " << c.body;
    }
}

// Wraps inner in depth copies of open and close: "[", "1", "]" with depth 3 gives [[[1]]]. It
// loops instead of recursing, so a million levels cost memory but no stack.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// Deep nesting is refused at the parse, naming the file, before anything recurses.
TEST_F(TemplateTest, DeepNestingIsRefusedBeforeItIsRead) {
    const std::string children = R"({"children": [)";
    // The depth sits under an unknown key, in a field's value, and in child objects, where every
    // copy adds two levels, an object and an array. The last case is the boundary: the root plus
    // 256 nested objects makes 257 levels, one too many.
    const std::string cases[] = {
        R"({"junk": )" + Nested("[", "", "]", 1000000) + "}",
        R"({"components": [{"type": "Door", "label": )" + Nested("[", "1", "]", 100000) + "}]}",
        Nested(children, "{}", "]}", 50000),
        Nested(children, "{}", "]}", 5000),
        R"({"junk": )" + Nested("{\"a\": ", "1", "}", 256) + "}",
    };
    for (const auto& body : cases) {
        Write("Resources/Deep/t.prefab.json", body);
        eng::Resources::ClearCache();
        try {
            // The throwing load is used because the message is under test. Validate is not called,
            // so the error must come from the load itself.
            eng::Resources::LoadOrThrow("Deep/t", eng::Template::StaticType());
            ADD_FAILURE() << "accepted " << body.size() << " bytes";
        } catch (const eng::DataError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("t.prefab.json: nested deeper than 256 levels"), std::string::npos) << msg;
        }
    }
}

// The root object plus 255 arrays is exactly 256 levels, so this file still loads. The three
// brackets in the innermost string must not count as nesting, or the total would be 259.
TEST_F(TemplateTest, NestingUpToTheLimitIsReadAndReportedShort) {
    // 255 levels below the root object: read, and the unknown key's value is cut in the message.
    Write("Resources/Deep/t.prefab.json", R"({"junk": )" + Nested("[", "\"[[[\"", "]", 255) + "}");
    auto t = Load("Deep/t");
    ASSERT_TRUE(t);
    try {
        eng::ObjectBuilder::Validate(*t);
        ADD_FAILURE() << "unknown key accepted";
    } catch (const eng::DataError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("key \"junk\" = [[[[[["), std::string::npos) << msg;
        // The value alone is 255 + 5 + 255 = 515 characters long, so a message below 300 proves
        // that it was cut.
        EXPECT_LT(msg.size(), 300u) << msg;
    }

    // Objects nested past 256 levels are refused by the builder too, however the tree came.
    eng::Json node = eng::Json::object();
    // Wraps the tree so far as the single child of a new object, ending with 301 nested objects.
    // It is built in memory, so the parser's limit plays no part and the builder has to apply its
    // own.
    for (int i = 0; i < 300; ++i) node = eng::Json{{"children", eng::Json::array({std::move(node)})}};
    try {
        // No file of this name is written; the name only labels the error.
        eng::ObjectBuilder::BuildNode(node, "built.prefab.json", nullptr);
        ADD_FAILURE() << "300 levels of objects accepted";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("built.prefab.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("objects nested deeper than 256 levels"), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine.activeScene()->objectCount(), 0u);
}

// The gate uses the hinge template twice. Keys next to "template" apply to the root of that
// instance, while "patches" reach the components inside it. The patch on Left changes speed from 1
// to 7, and its "Pin" path starts at the instance, not at the gate.
TEST_F(TemplateTest, NestedTemplatesFollowTheOverrideRule) {
    Write("Resources/Parts/hinge.prefab.json", R"({"name": "Hinge", "components": [{"type": "Door", "speed": 1}],
                                                 "children": [{"name": "Pin"}]})");
    Write("Resources/Parts/gate.prefab.json", R"({"children": [
        {"template": "Parts/hinge", "name": "Left", "position": [-1, 0, 0],
         "patches": [{"ref": "", "component": "Door", "fields": {"speed": 7, "hinge": {"ref": "Pin"}}}]},
        {"template": "Parts/hinge", "name": "Right", "active": false}]})");
    auto t = Load("Parts/gate");
    ASSERT_TRUE(t);
    eng::GameObject* g = eng::Instantiate(*t);
    eng::Transform* left = g->transform()->Find("Left");
    ASSERT_NE(left, nullptr);
    auto* d = left->gameObject()->GetComponent<Door>();
    EXPECT_FLOAT_EQ(d->speed, 7);
    // Looked up below Left because Right has a Pin as well, and a link to that one would be wrong.
    EXPECT_EQ(d->hinge.get(), left->Find("Pin"));
    // Right is found although it is inactive, so a lookup through a transform also reaches
    // switched-off children.
    EXPECT_FALSE(g->transform()->Find("Right")->gameObject()->activeSelf());
}

TEST_F(TemplateTest, PathsNeverLeaveTheAssetRoot) {
    // Has to exist before the loads, since the reasons for a refusal appear only in the log; the
    // loads themselves just return null.
    eng::LogCapture cap;
    EXPECT_EQ(Load("../outside"), nullptr);
    EXPECT_EQ(Load("/etc/passwd"), nullptr);
    EXPECT_TRUE(cap.contains("leaves the asset root"));
    EXPECT_TRUE(cap.contains("is absolute"));
    EXPECT_EQ(Load("Missing/thing"), nullptr);
}

// Clones a live object instead of a loaded template. A reference into the cloned hierarchy must
// move to the matching part of the copy, otherwise the copy would act on the original's child. A
// reference to something outside keeps its target.
TEST_F(TemplateTest, CopyOfALiveObjectKeepsInnerAndOuterReferences) {
    auto* outside = new eng::GameObject("outside");
    auto* g = new eng::GameObject("orig");
    auto* child = new eng::GameObject("c");
    // Parenting comes before the copy, as it is what makes the hinge an inner reference.
    child->transform()->SetParent(g->transform());
    auto* d = g->AddComponent<Door>();
    d->hinge = child->transform();
    d->target = outside;
    d->speed = 9;
    eng::GameObject* copy = eng::Instantiate(*g);
    EXPECT_EQ(copy->name(), "orig(Clone)");
    auto* cd = copy->GetComponent<Door>();
    EXPECT_FLOAT_EQ(cd->speed, 9);
    EXPECT_EQ(cd->hinge.get(), copy->transform()->GetChild(0)) << "inner references point into the copy";
    EXPECT_EQ(cd->target.get(), outside) << "outer references stay";
}

// First's door refers to "B/Inner", an object listed after it, so scene references too are
// resolved after all objects exist. Their paths begin with the name of a root object. The order in
// build.json supplies the build index, which makes First number 0.
TEST_F(TemplateTest, SceneLoadsByNameAtOnceOrAsynchronously) {
    Write("scenes/First.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Door", "target": {"ref": "B/Inner"}}]},
        {"name": "B", "children": [{"name": "Inner"}]}]})");
    Write("scenes/Second.json", R"({"objects": [{"name": "C"}]})");
    Write("scenes/build.json", R"({"scenes": ["First", "Second"]})");
    eng::SceneManager::LoadScene("First");
    engine.Step(1);
    ASSERT_EQ(engine.activeScene()->name(), "First");
    EXPECT_EQ(engine.activeScene()->buildIndex(), 0);
    auto* a = eng::GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Door>()->target.get(), eng::GameObject::Find("B/Inner"));

    auto op = eng::SceneManager::LoadSceneAsync("Second");
    // The asynchronous load needs two steps here. After the first it reports progress while First
    // is still active; after the second the switch is complete.
    engine.Step(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_EQ(engine.activeScene()->name(), "First");
    engine.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeScene()->name(), "Second");
    // A belonged to First, so the new scene replaces the old objects and does not add to them.
    EXPECT_EQ(eng::GameObject::Find("A"), nullptr);
    EXPECT_NE(eng::GameObject::Find("C"), nullptr);

    eng::LogCapture cap;
    eng::SceneManager::LoadScene("Nowhere");
    engine.Step(1);
    EXPECT_EQ(engine.activeScene()->name(), "Second") << "a missing scene keeps the current one";
    EXPECT_TRUE(cap.contains("Nowhere"));
}

// An asset counts as used while a handle outside the cache holds it. The inner block keeps one
// alive through the first unload, so its entry stays; when the block ends, the second unload can
// drop it.
TEST_F(TemplateTest, UnusedAssetsAreReleased) {
    Write("Resources/t.txt", "hello");
    {
        auto a = eng::Resources::Load<eng::TextAsset>("t");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), "hello");
        eng::Resources::UnloadUnusedAssets();
        // This is an absolute count, so it relies on earlier tests having emptied the cache in
        // TearDown.
        EXPECT_EQ(eng::Resources::cachedCount(), 1u);
    }
    eng::Resources::UnloadUnusedAssets();
    EXPECT_EQ(eng::Resources::cachedCount(), 0u);
}

}  // namespace
