/*
 * Checks how SpriteRuns groups quads into runs of one texture and blend state without changing
 * what is seen where quads overlap. Each case is turned into quads, grouped, and the runs are
 * written back as short strings to compare with the expected ones. Both the order of the runs and
 * the order of quads inside them count.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"

namespace {

// One row of 10-pixel-high quads from two textures, "A" and "B", drawn blended
// unless marked opaque ("A!").
struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::array<float, 2>>> quads;  // texture, x0..x1
    std::vector<std::string> runs;  // each "A:0,2": texture (and ! for opaque), then its quads in order
};

TEST(SpriteRunsTest, QuadsJoinEarlierRunsOnlyPastQuadsTheyDoNotOverlap) {
    auto a = std::make_shared<eng::Texture2D>(1, 1), b = std::make_shared<eng::Texture2D>(1, 1);
    // In the blocked case the last quad, 22 to 24, is clear of the opaque one at 40 but lies over
    // B at 20 to 30. Joining run 0 would draw it beneath B, so it opens a run of its own.
    const Case cases[] = {
        {"apart: one run a texture",
         {{"A", {0, 10}}, {"B", {20, 30}}, {"A", {40, 50}}, {"B", {60, 70}}},
         {"A:0,2", "B:1,3"}},
        {"over the quad between: order kept", {{"A", {0, 10}}, {"B", {5, 15}}, {"A", {8, 12}}}, {"A:0", "B:1", "A:2"}},
        {"edges touching share no pixel", {{"A", {0, 10}}, {"B", {10, 20}}, {"A", {20, 30}}}, {"A:0,2", "B:1"}},
        {"inside a run's bounds but over none of its quads",
         {{"A", {0, 10}}, {"B", {20, 30}}, {"B", {60, 70}}, {"A", {40, 50}}},
         {"A:0,3", "B:1,2"}},
        {"blocked further back, though the nearer run is clear",
         {{"A", {0, 10}}, {"B", {20, 30}}, {"A!", {40, 50}}, {"A", {22, 24}}},
         {"A:0", "B:1", "A!:2", "A:3"}},
        {"blend state apart", {{"A!", {0, 10}}, {"A", {20, 30}}, {"A!", {40, 50}}}, {"A!:0,2", "A:1"}},
    };
    for (const Case& c : cases) {
        std::vector<eng::SpriteQuad> quads;
        for (const auto& [tex, x] : c.quads) {
            eng::SpriteQuad q;
            q.texture = tex[0] == 'A' ? a : b;
            // A one-letter name has its terminating zero at index 1, so the read stays inside the
            // string.
            q.opaque = tex[1] == '!';
            // Equal heights leave overlap to be decided by x alone.
            q.x0 = x[0], q.x1 = x[1], q.y0 = 0, q.y1 = 10;
            quads.push_back(q);
        }
        std::vector<std::string> got;
        for (const eng::SpriteRun& r : eng::SpriteRuns(quads)) {
            std::string s = std::string(r.texture == a.get() ? "A" : "B") + (r.opaque ? "!" : "") + ":";
            for (size_t i = 0; i < r.quads.size(); ++i) s += (i ? "," : "") + std::to_string(r.quads[i]);
            got.push_back(s);
        }
        EXPECT_EQ(got, c.runs) << c.what;
    }
}

}  // namespace
