/*
 * Gives render tests an engine that draws to a headless backend, plus helpers that place a box or
 * a camera in the scene. A test class derives from the fixture, builds its objects and then steps
 * the engine by hand.
 */
#pragma once
// A headless engine with the render module, and helpers that build small scenes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"

namespace rendertest {

// Returns a plain pointer and deletes nothing; a test that wants the object gone early calls
// DestroyImmediate.
inline eng::GameObject* box(const std::string& name, const eng::Vector3& at) {
    auto* g = new eng::GameObject(name);
    g->transform()->setPosition(at);
    g->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshPrimitives::box();
    g->AddComponent<eng::MeshRenderer>();
    return g;
}

// Looking along +z from `at`.
inline eng::Camera* camera(const std::string& name, const eng::Vector3& at) {
    auto* g = new eng::GameObject(name);
    g->transform()->setPosition(at);
    return g->AddComponent<eng::Camera>();
}

class RenderFixture : public ::testing::Test {
protected:
    // Each step advances 0.02 s, so 50 steps make one second. The engine must be declared before
    // render, whose initializer calls into it.
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    eng::RenderModule* render = static_cast<eng::RenderModule*>(
        engine.AddModule(std::make_unique<eng::RenderModule>(std::make_unique<eng::HeadlessBackend>())));

    // The qualified call is needed: a bare box here would find this member again and recurse
    // without end.
    static eng::GameObject* box(const std::string& name, const eng::Vector3& at) { return rendertest::box(name, at); }
    static eng::Camera* camera(const std::string& name, const eng::Vector3& at) { return rendertest::camera(name, at); }
};

}  // namespace rendertest
