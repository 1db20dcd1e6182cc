/*
 * Checks a type switch that runs the first case matching the run-time type of a value, and the
 * default when no case does. Cases and default are chained on one object, which remembers whether
 * a case has already run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/cs/SwitchType.h"

namespace {

using Qv::Cs::SwitchType;

struct Shape {
    virtual ~Shape() = default;
};
struct Round : virtual Shape {};
struct Red : virtual Shape {};
// Matches both Round and Red, so the order of the cases decides. Virtual inheritance leaves it a
// single Shape, which keeps the conversion to Shape* unambiguous.
struct RedBall : Round, Red {};
struct Square : Shape {};

std::string Classify(Shape* s) {
    std::string ran;
    SwitchType::On<Shape>(s)
        .Case<Round>([&](Round*) { ran += "round;"; })
        .Case<Red>([&] { ran += "red;"; })
        .Default([&](Shape* v) { ran += v ? "default;" : "default(null);"; });
    return ran;
}

TEST(SwitchType, FirstMatchingCaseOnly) {
    RedBall both;
    Red red;
    Square neither;
    struct Case {
        Shape* value;
        const char* ran;
    };
    const Case cases[] = {
        {&both, "round;"},
        {&red, "red;"},
        {&neither, "default;"},
        {nullptr, "default(null);"},
    };
    for (const Case& c : cases) EXPECT_EQ(Classify(c.value), c.ran);
}

TEST(SwitchType, EmptyActionIsAnErrorEvenWhenHandled) {
    Red red;
    auto s = SwitchType::On<Shape>(&red);
    s.Case<Red>([] {});
    EXPECT_TRUE(s.handled());
    try {
        s.Case<Round>(std::function<void(Round*)>{});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "action");
    }
    EXPECT_THROW(s.Default(std::function<void()>{}), std::invalid_argument);
    EXPECT_THROW(s.Default(std::function<void(Shape*)>{}), std::invalid_argument);
}

}  // namespace
