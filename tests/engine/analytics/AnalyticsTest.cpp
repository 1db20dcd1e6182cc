/*
 * Logs three events while a file and a recorder are both listening, then checks that each received
 * them in order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/Paths.h"
#include "engine/analytics/Analytics.h"

namespace {

TEST(AnalyticsTest, EventsGoToTheFileAsJsonLinesAndToRecorders) {
    auto path = eng::Paths::dataDir() / "analytics-test.jsonl";
    // Lines left by an earlier run would upset the count of three below.
    std::filesystem::remove(path);
    eng::Analytics::setFile(path.string());
    eng::AnalyticsRecorder recorder;
    eng::Analytics::logEvent("Level_Time", {{"day", "3"}, {"nLevel", "12"}, {"time", "-1"}});
    eng::Analytics::logEvent("Plain");
    eng::Analytics::logEvent("Quoted", {{" hourleft", "line\n\"two\""}});
    eng::Analytics::setFile("");

    ASSERT_EQ(recorder.names(), (std::vector<std::string>{"Level_Time", "Plain", "Quoted"}));
    EXPECT_EQ(*recorder.events()[0].param("nLevel"), "12");
    EXPECT_EQ(recorder.events()[0].param("missing"), nullptr);

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The third event's value holds a line break, so a count of three also proves it was escaped.
    ASSERT_EQ(lines.size(), 3u);
    // Parameters keep the caller's order in the file.
    EXPECT_EQ(lines[0], R"({"event":"Level_Time","params":{"day":"3","nLevel":"12","time":"-1"}})");
    // Without parameters the "params" key is left out, not written as an empty object.
    EXPECT_EQ(lines[1], R"({"event":"Plain"})");
    auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["params"][" hourleft"], "line\n\"two\"");
}

}  // namespace
