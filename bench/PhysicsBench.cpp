// One physics step of a level-sized scene: a chain of static platforms, moving and
// turning kinematic obstacles, a 15-bone ragdoll lying on the ground and 20 balls
// rolling about. The step is the whole fixed-step work of the physics module:
// pushing moved transforms, stepping the world, writing poses back, delivering
// contacts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using eng::GameObject;
using eng::Vector3;

struct Level {
    std::vector<GameObject*> movers;  // kinematic, moved by their transforms every step
    std::vector<Vector3> homes;
    int bodies = 0, colliders = 0;
};

GameObject* boxObject(const std::string& name, Vector3 pos, Vector3 size, eng::Transform* parent = nullptr) {
    auto* g = new GameObject(name);
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->setPosition(pos);
    g->AddComponent<eng::BoxCollider>()->setSize(size);
    return g;
}

// Fourteen bones as in a biped (pelvis, spine, chest, head, arms, legs) joined by
// character joints, and the twin's root holding the pelvis with a fixed joint.
void buildRagdoll(Level& level, Vector3 at) {
    struct Bone {
        const char* name;
        int parent;
        Vector3 offset;  // from the parent, or from `at` for the root
        float radius, length;
        int axis;  // capsule direction
    };
    const Bone bones[] = {
        {"Bip001", -1, {0, 1.0f, 0}, 0.15f, 0.3f, 0},       {"Bip001 Spine", 0, {0, 0.2f, 0}, 0.14f, 0.3f, 1},
        {"Bip001 Spine1", 1, {0, 0.25f, 0}, 0.16f, 0.35f, 0}, {"Bip001 Head", 2, {0, 0.3f, 0}, 0.12f, 0.24f, 1},
        {"Bip001 L UpperArm", 2, {-0.25f, 0.05f, 0}, 0.06f, 0.3f, 0},
        {"Bip001 L Forearm", 4, {-0.3f, 0, 0}, 0.05f, 0.28f, 0},
        {"Bip001 L Hand", 5, {-0.28f, 0, 0}, 0.05f, 0.12f, 0},
        {"Bip001 R UpperArm", 2, {0.25f, 0.05f, 0}, 0.06f, 0.3f, 0},
        {"Bip001 R Forearm", 7, {0.3f, 0, 0}, 0.05f, 0.28f, 0},
        {"Bip001 L Thigh", 0, {-0.1f, -0.1f, 0}, 0.08f, 0.42f, 1},
        {"Bip001 L Calf", 9, {0, -0.42f, 0}, 0.07f, 0.4f, 1},
        {"Bip001 R Thigh", 0, {0.1f, -0.1f, 0}, 0.08f, 0.42f, 1},
        {"Bip001 R Calf", 11, {0, -0.42f, 0}, 0.07f, 0.4f, 1},
        {"Bip001 R Foot", 12, {0, -0.4f, 0.05f}, 0.05f, 0.18f, 2},
    };
    std::vector<GameObject*> made;
    for (const Bone& b : bones) {
        auto* g = new GameObject(b.name);
        if (b.parent >= 0) g->transform()->SetParent(made[static_cast<size_t>(b.parent)]->transform(), false);
        g->transform()->setLocalPosition(b.parent >= 0 ? b.offset : at + b.offset);
        g->AddComponent<eng::Rigidbody>()->setMass(3);
        auto* c = g->AddComponent<eng::CapsuleCollider>();
        c->setRadius(b.radius);
        c->setHeight(b.length + 2 * b.radius);
        c->setDirection(b.axis);
        if (b.parent >= 0) {
            auto* j = g->AddComponent<eng::CharacterJoint>();
            j->setConnectedBody(made[static_cast<size_t>(b.parent)]->GetComponent<eng::Rigidbody>());
        }
        made.push_back(g);
    }
    auto* holder = new GameObject("car");
    holder->transform()->setPosition(at + Vector3(0, 1.0f, 0));
    holder->AddComponent<eng::Rigidbody>();
    holder->AddComponent<eng::SphereCollider>()->setRadius(0.05f);
    holder->AddComponent<eng::FixedJoint>()->setConnectedBody(made[0]->GetComponent<eng::Rigidbody>());
    level.bodies += 15;
    level.colliders += 15;
}

Level buildLevel() {
    Level level;
    // 150 static platform pieces along the run (toward -x), in groups of three.
    for (int i = 0; i < 50; ++i) {
        float x = -4.0f * static_cast<float>(i);
        auto* group = new GameObject("platform" + std::to_string(i));
        group->transform()->setPosition({x, 0, 0});
        for (int k = 0; k < 3; ++k) {
            auto* piece = boxObject("piece", {x + static_cast<float>(k - 1) * 1.3f, -0.5f, 0}, {1.3f, 1, 6}, group->transform());
            piece->setLayer(16);
        }
    }
    level.colliders += 150;
    // 50 kinematic obstacles above the run: sliding blocks and turning bars.
    for (int i = 0; i < 50; ++i) {
        Vector3 home{-4.0f * static_cast<float>(i) - 2.0f, 1.5f, (i % 2) ? 1.5f : -1.5f};
        auto* g = boxObject("obstacle" + std::to_string(i), home, i % 2 ? Vector3(0.6f, 0.6f, 0.6f) : Vector3(3, 0.3f, 0.3f));
        g->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        level.movers.push_back(g);
        level.homes.push_back(home);
    }
    level.bodies += 50;
    level.colliders += 50;
    buildRagdoll(level, {-20, 0.2f, 0});
    // 20 balls rolling across the platforms.
    for (int i = 0; i < 20; ++i) {
        auto* g = new GameObject("SO_Ball" + std::to_string(i));
        g->transform()->setPosition({-8.0f * static_cast<float>(i) - 1.0f, 0.4f + 0.3f * static_cast<float>(i % 3), 0.5f});
        auto* rb = g->AddComponent<eng::Rigidbody>();
        g->AddComponent<eng::SphereCollider>()->setRadius(0.35f);
        rb->setVelocity({i % 2 ? 2.0f : -2.0f, 0, 0.3f});
    }
    level.bodies += 20;
    level.colliders += 20;
    return level;
}

void moveObstacles(Level& level, float t) {
    for (size_t i = 0; i < level.movers.size(); ++i) {
        auto* tr = level.movers[i]->transform();
        float phase = t * 2.0f + static_cast<float>(i);
        if (i % 2) {
            tr->setPosition(level.homes[i] + Vector3(std::sin(phase) * 1.5f, 0, 0));
        } else {
            tr->setEulerAngles({0, 0, std::fmod(t * 90.0f + static_cast<float>(i) * 10.0f, 360.0f)});
        }
    }
}

void BM_PhysicsStepOfALevel(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    auto* physics = eng::PhysicsModule::Install(engine);
    Level level = buildLevel();
    // Settle: joints made, the ragdoll lying down, the balls rolling.
    float t = 0;
    for (int i = 0; i < 100; ++i, t += 0.02f) {
        moveObstacles(level, t);
        physics->FixedStep(0.02f);
    }
    for (auto _ : state) {
        moveObstacles(level, t);
        physics->FixedStep(0.02f);
        t += 0.02f;
    }
    state.counters["bodies"] = level.bodies;
    state.counters["colliders"] = level.colliders;
}
BENCHMARK(BM_PhysicsStepOfALevel)->Unit(benchmark::kMicrosecond);

// The same scene, Bullet's part alone: the world steps and reads its contacts, no
// transforms are pushed or written and nothing is delivered.
void BM_WorldStepOfALevel(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    auto* physics = eng::PhysicsModule::Install(engine);
    Level level = buildLevel();
    float t = 0;
    for (int i = 0; i < 100; ++i, t += 0.02f) {
        moveObstacles(level, t);
        physics->FixedStep(0.02f);
    }
    eng::PhysicsWorld* world = physics->findWorld(engine.activeScene());
    for (auto _ : state) world->step();
    state.counters["pairs"] = static_cast<double>(world->events().size());
}
BENCHMARK(BM_WorldStepOfALevel)->Unit(benchmark::kMicrosecond);

}  // namespace
