/*
 * Steps an engine once with a JsonTest component attached, then checks the captured log for the
 * person it printed, the JSON it wrote and read back, and the props resource.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/json/JsonTest.h"

namespace {

TEST(JsonTestDemo, RoundTripsItsPeopleAndReadsThePropsResource) {
    eng::Engine engine;
    // Capture starts before the component is added, so whatever it logs on the way is seen.
    eng::LogCapture log;
    (new eng::GameObject("demo"))->AddComponent<JsonTest>();
    engine.Step(1);
    EXPECT_TRUE(log.contains("Person{Name=Zhang San, Age=28, Birthday=1996-05-03 00:00:00}"));
    EXPECT_TRUE(log.contains(R"(json:{"Name":"Li Si")"));
    EXPECT_TRUE(log.contains("Li Si's age read back: 28"));
    EXPECT_TRUE(log.contains("parsed as: array"));
    EXPECT_TRUE(log.contains("first Name: Leather Gloves"));
    for (const auto& line : log.lines())
        for (unsigned char c : line.text) EXPECT_TRUE(c >= 32 || c == '\n') << "binary in the log: " << line.text;
    EXPECT_FALSE(log.contains("JsonTest:"));  // no failure reported
}

}  // namespace
