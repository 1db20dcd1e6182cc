/*
 * Checks the conversion between int, float and bool values and their text, in both directions. One
 * test formats values and parses the floats back, the other runs the parsers over accepted and
 * refused inputs, where an empty optional means refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/prefs/PrefText.h"

namespace {

using eng::PrefText;

TEST(PrefTextTest, FormatsAreCultureInvariantAndFloatsRoundTrip) {
    EXPECT_EQ(PrefText::formatInt(1000), "1000");
    EXPECT_EQ(PrefText::formatInt(-1), "-1");
    EXPECT_EQ(PrefText::formatBool(true), "True");
    EXPECT_EQ(PrefText::formatBool(false), "False");
    EXPECT_EQ(PrefText::formatFloat(1.99f), "1.99");
    EXPECT_EQ(PrefText::formatFloat(2.0f), "2");
    EXPECT_EQ(PrefText::formatFloat(-0.5f), "-0.5");
    // Shortest text, but always the same 32-bit value back.
    for (float v : {1.99f, 99.99f, 3.7f, 0.1f, 1e-7f, 123456.78f, 3600.25f, std::numeric_limits<float>::max()}) {
        auto back = PrefText::parseFloat(PrefText::formatFloat(v));
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(back) << v;
        EXPECT_EQ(std::memcmp(&*back, &v, sizeof v), 0) << PrefText::formatFloat(v);
    }
}

TEST(PrefTextTest, ParsersAcceptTheStoreFormsAndRejectTheRest) {
    struct IntCase {
        const char* text;
        std::optional<int> want;
    };
    // Both ends of the 32-bit range parse, while 2147483648, one past the top, is refused instead
    // of wrapping. Outer spaces are skipped, but an inner one, as in "- 1", refuses the text.
    const IntCase ints[] = {
        {"12", 12},           {"  -7  ", -7},   {"+3", 3},   {"0", 0},      {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},    {"2147483648", std::nullopt},
        {"", std::nullopt},   {"abc", std::nullopt},        {"1.5", std::nullopt}, {"--1", std::nullopt},
        {"1 2", std::nullopt}, {"- 1", std::nullopt},       {"True", std::nullopt},
    };
    for (const auto& c : ints) EXPECT_EQ(PrefText::parseInt(c.text), c.want) << '"' << c.text << '"';

    struct FloatCase {
        const char* text;
        std::optional<float> want;
    };
    // A comma after a digit is skipped, so "1,000.5" gives 1000.5, but a leading one is refused.
    // "1e999" exceeds a float's range and yields nothing, not infinity.
    const FloatCase floats[] = {
        {"1.99", 1.99f}, {" -2.5 ", -2.5f}, {"1e3", 1000.0f}, {"1,000.5", 1000.5f}, {"7", 7.0f},
        {"", std::nullopt}, {"x", std::nullopt}, {"1.2.3", std::nullopt}, {"1e999", std::nullopt},
        {",5", std::nullopt},
    };
    for (const auto& c : floats) EXPECT_EQ(PrefText::parseFloat(c.text), c.want) << '"' << c.text << '"';

    EXPECT_EQ(PrefText::parseBool(" TRUE "), true);
    EXPECT_EQ(PrefText::parseBool("false"), false);
    EXPECT_EQ(PrefText::parseBool("yes"), std::nullopt);
    EXPECT_EQ(PrefText::parseBool("1"), std::nullopt);
}

}  // namespace
