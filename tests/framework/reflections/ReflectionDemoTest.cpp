/*
 * Runs the timing component for 20 rounds within a single headless frame and checks its captured
 * log, where six ways of writing a field must have one start line and one stop line each.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/reflections/ReflectionTest.h"

namespace {

TEST(ReflectionDemo, TimesSixWaysOfSettingTheField) {
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    eng::LogCapture log;
    auto* g = new eng::GameObject("demo");
    auto* demo = g->AddComponent<ReflectionTest>();
    demo->rounds = 20;
    engine.Step(1);
    EXPECT_EQ(demo->lastValue, 1);
    for (const char* tag : {"Set value ", "Set value reflect ", "Set value reflect cache ", "Set value reflect qv ",
                            "Set value reflect qv test ", "Set value reflect qv cache "}) {
        // The tag runs straight into the marker, so "Set value StartTrace" is not found inside
        // "Set value reflect StartTrace".
        EXPECT_EQ(log.count(std::string(tag) + "StartTrace"), 1u) << tag;
        EXPECT_EQ(log.count(std::string(tag) + "StopTrace....................................Total Use:"), 1u) << tag;
    }
}

}  // namespace
