// The runner templates: the bones the level code looks up by name, the twin whose
// bone tree matches the runner's child for child, the skin that sits on its bones,
// every clip the runner and the screens play, and a ragdoll that holds together.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/StandardModules.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/LegAnimator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "level/runner/CarController2.h"

namespace {

using eng::GameObject;
using eng::Transform;

// Every clip the runner's code, its twin and the character screen ask for by name.
const char* const kClips[] = {
    "idle",       "walk",     "run",           "back",           "run_stop", "jump",     "jump_land",
    "jump_stand", "run_jump", "run_jump_land", "run_jump_stand", "crouch",   "crouched", "crouched_moving",
    "arise",      "arise2",   "grovel",        "grovel_arise",   "drop",     "drop1",    "welcome",
    "failed",     "win",      "win_01"};

std::vector<std::string> RunnerPaths() {
    std::vector<std::string> out;
    for (const char* folder : {"Character", "Character_low"})
        for (int c = 1; c <= 4; ++c) out.push_back(std::string(folder) + "/character_0" + std::to_string(c));
    return out;
}

Transform* Descendant(Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (Transform* c : t->children())
        if (Transform* f = Descendant(c, name)) return f;
    return nullptr;
}

void Walk(Transform* t, const std::function<void(Transform*)>& f) {
    f(t);
    for (Transform* c : t->children()) Walk(c, f);
}

class RunnerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        eng::InstallStandardModules(engine);
        auto t = eng::Resources::Load<eng::Template>(GetParam());
        ASSERT_TRUE(t) << GetParam();
        root = eng::Instantiate(*t);
        ASSERT_TRUE(root);
        player = root->transform()->Find("Player");
        twin = root->transform()->Find("Ragdoll");
        ASSERT_TRUE(player && twin);
    }
    bool low() const { return GetParam().rfind("Character_low", 0) == 0; }
    int character() const { return GetParam().back() - '0'; }

    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    GameObject* root = nullptr;
    Transform* player = nullptr;
    Transform* twin = nullptr;
};

TEST_P(RunnerTest, NamedBonesExistInBothTreesWhichMatchChildForChild) {
    for (Transform* tree : {player, twin}) {
        for (const char* bone :
             {"Bip001", "Bip001 Spine1", "Bip001 Head", "Bip001 L Hand", "Bip001 L Calf", "Bip001 R Calf"})
            EXPECT_TRUE(Descendant(tree, bone)) << tree->gameObject()->name() << " lacks " << bone;
        EXPECT_EQ(tree->GetChild(0)->gameObject()->name(), "Bip001");
    }
    EXPECT_EQ(player->gameObject()->tag(), "Player");
    // The pose copy pairs children by index: the twin's whole tree must line up
    // with the runner's, name for name.
    std::function<void(Transform*, Transform*)> same = [&](Transform* a, Transform* b) {
        ASSERT_EQ(a->gameObject()->name(), b->gameObject()->name());
        ASSERT_EQ(a->childCount(), b->childCount()) << a->gameObject()->name();
        EXPECT_LT(glm::length(a->localPosition() - b->localPosition()), 1e-5f) << a->gameObject()->name();
        for (int i = 0; i < a->childCount(); ++i) same(a->GetChild(i), b->GetChild(i));
    };
    same(player->GetChild(0), twin->GetChild(0));
    EXPECT_EQ(twin->childCount(), 1);
}

TEST_P(RunnerTest, TwinBonesCarryBodiesJoinedToTheirParentsAndOnlyCalvesReachTheFloor) {
    Transform* pelvis = twin->GetChild(0);
    auto* rootJoint = twin->gameObject()->GetComponent<eng::FixedJoint>();
    ASSERT_TRUE(rootJoint && twin->gameObject()->GetComponent<eng::Rigidbody>());
    EXPECT_EQ(rootJoint->connectedBody(), pelvis->gameObject()->GetComponent<eng::Rigidbody>());
    int bodies = 0;
    Walk(pelvis, [&](Transform* t) {
        GameObject* g = t->gameObject();
        auto* body = g->GetComponent<eng::Rigidbody>();
        auto* collider = g->GetComponent<eng::Collider>();
        EXPECT_EQ(body != nullptr, collider != nullptr) << g->name() << ": a body needs its own collider";
        EXPECT_NE(g->layer(), 16) << g->name() << " is on the ground layer";
        if (!body) return;
        ++bodies;
        EXPECT_FALSE(collider->isTrigger()) << g->name();
        if (t == pelvis) return;
        auto* joint = g->GetComponent<eng::CharacterJoint>();
        ASSERT_TRUE(joint) << g->name();
        // Joined to the nearest ancestor with a body.
        Transform* up = t->parent();
        while (up && !up->gameObject()->GetComponent<eng::Rigidbody>()) up = up->parent();
        ASSERT_TRUE(up);
        EXPECT_EQ(joint->connectedBody(), up->gameObject()->GetComponent<eng::Rigidbody>()) << g->name();
    });
    EXPECT_EQ(bodies, 11 + 2);  // pelvis, chest, head, and per side thigh, calf, upper arm, forearm, hand
    // Standing at the origin, only the calves' colliders come down to the floor
    // (the level code ignores ground contacts of "Calf" bones only).
    engine.Step(1);
    Walk(pelvis, [&](Transform* t) {
        auto* c = t->gameObject()->GetComponent<eng::Collider>();
        if (!c) return;
        float bottom = c->bounds().min().y;
        if (t->gameObject()->name().find("Calf") != std::string::npos)
            EXPECT_LT(bottom, 0.02f) << t->gameObject()->name();
        else
            EXPECT_GT(bottom, 0.08f) << t->gameObject()->name();
    });
}

TEST_P(RunnerTest, SkinSitsOnItsBonesWithTheFirstClothOfItsCharacter) {
    auto* skin = root->GetComponentInChildren<eng::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin && skin->sharedMesh);
    EXPECT_TRUE(player->gameObject()->GetComponentInChildren<eng::SkinnedMeshRenderer>())
        << "the skin belongs to the runner";
    const eng::Mesh& mesh = *skin->sharedMesh;
    ASSERT_EQ(skin->bones.size(), mesh.bindposes().size());
    ASSERT_EQ(mesh.boneWeights().size(), mesh.vertexCount());
    for (auto& b : skin->bones) ASSERT_TRUE(b.get());
    EXPECT_EQ(skin->sharedMaterial()->path(), "Character/Cloth/" + std::to_string(character()) + "/1");
    EXPECT_TRUE(skin->sharedMaterial()->mainTexture());
    EXPECT_FALSE(mesh.uv().empty());
    // At rest every bind pose undoes its bone: the skinned mesh is the mesh itself.
    eng::Mesh baked;
    skin->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), mesh.vertexCount());
    float worst = 0;
    for (size_t i = 0; i < mesh.vertexCount(); ++i)
        worst = std::max(worst, glm::length(baked.vertices()[i] - mesh.vertices()[i]));
    EXPECT_LT(worst, 1e-4f);
    // A runner a little over one unit tall, standing on y = 0.
    float top = -1e9f, bottom = 1e9f;
    for (auto& v : mesh.vertices()) top = std::max(top, v.y), bottom = std::min(bottom, v.y);
    EXPECT_NEAR(bottom, 0.0f, 0.02f);
    EXPECT_GT(top, 0.95f);
    EXPECT_LT(top, 1.45f);
    size_t hiTris = eng::Resources::Load<eng::Mesh>("Character/Models/character_0" + std::to_string(character()))
                        ->triangles()
                        .size();
    if (low()) {
        EXPECT_LT(mesh.triangles().size(), hiTris / 2);
    }
}

TEST_P(RunnerTest, EveryClipIsKnownByNameAndDrivesOnlyRealBones) {
    auto* anim = player->gameObject()->GetComponent<eng::Animation>();
    ASSERT_TRUE(anim);
    ASSERT_TRUE(anim->clip);
    EXPECT_EQ(anim->clip->clipName(), "idle");
    for (const char* name : kClips) {
        eng::AnimationState* s = anim->state(name);
        ASSERT_TRUE(s) << name;
        const eng::AnimationClip* clip = nullptr;
        for (auto& c : anim->clips)
            if (c->clipName() == name) clip = c.get();
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.1f) << name;
        for (const auto& curve : clip->curves()) EXPECT_TRUE(player->Find(curve.path)) << name << ": " << curve.path;
    }
    // The speed trail sits among the runner's own objects; it is off until the speed
    // booster: the low-tier template ships it off, the runner switches it off at creation.
    auto* trail = player->gameObject()->GetComponentInChildren<eng::TrailRenderer>(true);
    ASSERT_TRUE(trail);
    EXPECT_FALSE(trail->gameObject()->activeSelf());
    // The procedural leg animation the runner switches on high-tier levels; the low
    // tier has none.
    EXPECT_EQ(player->gameObject()->GetComponentInChildren<eng::LegAnimator>(true) != nullptr, !low());
}

TEST_P(RunnerTest, HangingPoseHoldsTheLedgeAboveTheRunner) {
    // The runner hangs 0.9 below a step's top and 0.13 out from its edge, facing it.
    auto* anim = player->gameObject()->GetComponent<eng::Animation>();
    ASSERT_TRUE(anim->Play("grovel"));
    anim->Sample();
    for (const char* hand : {"Bip001 L Hand", "Bip001 R Hand"}) {
        glm::vec3 p = Descendant(player, hand)->position();
        EXPECT_NEAR(p.y, 0.93f, 0.08f) << hand;
        EXPECT_GT(p.z, 0.05f) << hand;
        EXPECT_LT(p.z, 0.3f) << hand;
    }
    // Falling toward a platform the arms reach up: the hand is above the head.
    ASSERT_TRUE(anim->Play("drop"));
    anim->Sample();
    EXPECT_GT(Descendant(player, "Bip001 L Hand")->position().y, Descendant(player, "Bip001 Head")->position().y);
}

TEST_P(RunnerTest, LooseRagdollFallsInOnePieceAndSettlesOnTheGround) {
    auto* floor = new GameObject("floor");
    floor->setLayer(16);
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider>()->setSize({20, 1, 20});
    // Loose: without its controller the twin would follow the runner's pose.
    twin->gameObject()->GetComponent<CarController2>()->setEnabled(false);
    root->transform()->setPosition({0, 0.6f, 0});
    Transform* pelvis = twin->GetChild(0);
    pelvis->gameObject()->GetComponent<eng::Rigidbody>()->setVelocity({1.5f, 0, 2});
    struct Link {
        Transform* bone;
        Transform* to;
        float rest;
    };
    std::vector<Link> links;
    Walk(pelvis, [&](Transform* t) {
        if (auto* j = t->gameObject()->GetComponent<eng::CharacterJoint>())
            links.push_back({t, j->connectedBody()->transform(),
                             glm::length(t->position() - j->connectedBody()->transform()->position())});
    });
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
        engine.Step(1);
        for (auto& l : links)
            worst = std::max(worst, std::fabs(glm::length(l.bone->position() - l.to->position()) - l.rest));
    }
    EXPECT_LT(worst, 0.08f) << "a joint came apart";
    glm::vec3 p = pelvis->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 0.45f) << "the body should lie down";
    EXPECT_LT(glm::length(pelvis->gameObject()->GetComponent<eng::Rigidbody>()->velocity()), 0.5f)
        << "still tumbling after 4 s";
    // The root rides with the pelvis.
    EXPECT_LT(glm::length(twin->position() - p), 1.0f);
    // Knees and elbows bend one way only: a calf swings back (+x), a forearm forward (-x).
    for (const char* side : {"L", "R"}) {
        auto bend = [&](const std::string& bone) {
            glm::quat q = Descendant(twin, bone)->localRotation();
            glm::vec3 down = q * glm::vec3(0, -1, 0);
            return glm::degrees(std::atan2(-down.z, -down.y));
        };
        EXPECT_GT(bend(std::string("Bip001 ") + side + " Calf"), -12.0f) << side << " knee";
        EXPECT_LT(bend(std::string("Bip001 ") + side + " Forearm"), 12.0f) << side << " elbow";
    }
}

INSTANTIATE_TEST_SUITE_P(Runners, RunnerTest, ::testing::ValuesIn(RunnerPaths()), [](const auto& info) {
    std::string n = info.param;
    for (char& c : n)
        if (c == '/') c = '_';
    return n;
});

TEST(ClothesTest, EveryCharacterHasThreeTexturedClothes) {
    for (int c = 1; c <= 4; ++c)
        for (int n = 1; n <= 3; ++n) {
            std::string path = "Character/Cloth/" + std::to_string(c) + "/" + std::to_string(n);
            auto m = eng::Resources::Load<eng::Material>(path);
            ASSERT_TRUE(m) << path;
            EXPECT_TRUE(m->mainTexture()) << path;
        }
}

}  // namespace
