/*
 * Checks the development helpers: log lines with the place of the call, error lines, text on the
 * screen, debug lines and rays, and the profiler's timing messages. The fixture's log capture
 * records what is written, and Lines() returns the texts for comparison, so a test clears the log
 * between stages that count lines. The profiler tests replace the stopwatch's clock with a value
 * they advance by hand, which makes the elapsed times exact. Debug drawing and the clock are set
 * through static calls and are therefore put back after use.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/Dev.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderModule.h"
#include "framework/devs/DevException.h"
#include "framework/devs/DevExtension.h"
#include "framework/devs/DevText.h"
#include "framework/devs/Profiler.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/Roots.h"

namespace {

// A value whose text form breaks halfway.
struct Broken {};
// Writes part of its text before it throws, so a test can tell whether the part already written is
// kept.
std::ostream& operator<<(std::ostream& os, const Broken&) {
    os << "half";
    throw std::runtime_error("no text form");
}

struct Point {
    int x, y;
};
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << "," << p.y << ")"; }

class DevTest : public fwtest::FrameworkFixture {};

// kFooLine below works out this line's number as one less than its own, so the two lines must stay
// directly next to each other.
void Foo() { Dev::Log::D("x"); }
const int kFooLine = __LINE__ - 1;

TEST_F(DevTest, DWritesTheDirectCallersPlace) {
    Foo();
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "x,\n File:DevTest.cpp, Line:" + std::to_string(kFooLine) + ", Method:Foo");

    log.clear();
    Dev::Log::D(Point{1, 2});
    Dev::Log::D(static_cast<const char*>(nullptr));
    auto texts = Lines();
    ASSERT_EQ(texts.size(), 2u);
    // Only the start is compared, because the rest holds a line number that moves with every edit
    // above.
    EXPECT_EQ(texts[0].substr(0, 7), "(1,2),\n");
    EXPECT_EQ(texts[1].substr(0, 9), ",\n File:D") << "a null message is empty text";
}

TEST_F(DevTest, MethodNameIsTheBareName) {
    struct Case {
        const char* signature;
        const char* name;
    };
    // The rows cover what can mislead a search for the name: spaces, commas and colons inside
    // template arguments, parentheses in a namespace name, in a parameter type or in operator()
    // itself, a trailing list of template values, and a constructor without a return type. A
    // lambda is reported under the method that encloses it.
    const Case cases[] = {
        {"void Foo()", "Foo"},
        {"int main()", "main"},
        {"void Qv::Scenes::PrefabHelper::MergeObject(eng::GameObject*)", "MergeObject"},
        {"virtual void {anonymous}::DevTest_X_Test::TestBody()", "TestBody"},
        {"void (anonymous namespace)::Foo::Bar(int) const", "Bar"},
        {"std::map<int, std::string> Qv::A<int, char>::Lookup(const std::string&)", "Lookup"},
        {"void Qv::Devs::DevExtension::Log(const T&, std::string_view) [with T = int; std::string_view = std::basic_string_view<char>]",
         "Log"},
        {"Qv::Foo::Foo()", "Foo"},
        {"bool Qv::Foo::operator==(const Qv::Foo&) const", "operator=="},
        {"void Qv::Foo::operator()()", "operator()"},
        {"Qv::Foo::Update()::<lambda()>", "Update"},
        {"void Qv::Foo::Run(std::function<void(int)>)", "Run"},
        {"", ""},
    };
    // The signature is added to the failure message so that the failing row can be told from the
    // others.
    for (const auto& c : cases) EXPECT_EQ(Dev::Log::MethodName(c.signature), c.name) << c.signature;
    EXPECT_EQ(Dev::Log::FileName("/a/b/File.cpp"), "File.cpp");
    EXPECT_EQ(Dev::Log::FileName("File.cpp"), "File.cpp");
}

TEST_F(DevTest, FailureToBuildTheTextWritesMessageThenError) {
    Dev::Log::D(Broken{});
    // Two separate lines, neither with a place: first the text built up to the throw, then the
    // error's own message.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"half", "no text form"}));

    log.clear();
    Dev::Log::D([]() -> std::string { return "as is"; });
    // The function throws before it returns any text, so only the error is written, without an
    // empty line ahead of it.
    Dev::Log::D([]() -> std::string { throw std::logic_error("lazy failed"); });
    EXPECT_EQ(Lines(), (std::vector<std::string>{"as is", "lazy failed"})) << "the function form carries no place";
}

TEST_F(DevTest, EWritesTheBareTextAtTheOrdinaryLevel) {
    Dev::Log::E(std::runtime_error("disk full"));
    Dev::Log::E("plain");
    Dev::Log::E(42);
    try {
        // Only the outer message is written by E; the inner error stays reachable through inner(),
        // as checked below.
        throw Qv::Devs::DevException("outer", std::make_exception_ptr(std::out_of_range("inner")));
    } catch (...) {
        Dev::Log::E(std::current_exception());
    }
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    // Error lines carry the same level as ordinary ones, so filtering by level cannot pick them
    // out.
    for (const auto& l : lines) EXPECT_EQ(l.level, eng::LogLevel::Info);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"disk full", "plain", "42", "outer"}));

    Qv::Devs::DevException wrapped("outer", std::make_exception_ptr(std::out_of_range("inner")));
    // inner() hands back an exception pointer that keeps the original type, and it is null when no
    // inner error was given.
    EXPECT_THROW(std::rethrow_exception(wrapped.inner()), std::out_of_range);
    EXPECT_FALSE(Qv::Devs::DevException("alone").inner());
}

TEST_F(DevTest, ForwardersWriteTheirOwnPlace) {
    Dev::LogAll("both");
    Qv::Devs::DevExtension::Log(7, "ext");
    // Keeps only the lines that carry a place. That place is where the forwarder calls the log,
    // not where this test calls the forwarder.
    auto texts = Lines("File:");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("File:Dev.cpp"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("Method:LogAll"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("File:DevExtension.h"), std::string::npos) << texts[1];
    EXPECT_NE(texts[1].find("Method:Log"), std::string::npos) << texts[1];
}

TEST_F(DevTest, LogGUIShowsTextOnDevAndFindsItAgainAfterASceneChange) {
    Dev::LogGUI("first");
    eng::GameObject* dev = eng::GameObject::Find("_Dev");
    ASSERT_NE(dev, nullptr);
    ASSERT_NE(dev->GetComponent<Qv::Devs::DevText>(), nullptr);
    EXPECT_EQ(dev->GetComponent<Qv::Devs::DevText>()->text, "first");
    Dev::LogGUI(Point{3, 4});
    // The second call reuses the component and replaces its text instead of adding another one.
    EXPECT_EQ(dev->GetComponents<Qv::Devs::DevText>().size(), 1u);
    EXPECT_EQ(dev->GetComponent<Qv::Devs::DevText>()->text, "(3,4)");

    // The new scene takes the old object away, so LogGUI has to look for it afresh and build it
    // again; a remembered pointer would not do.
    engine.NewScene("Other");
    EXPECT_EQ(eng::GameObject::Find("_Dev"), nullptr);
    Dev::LogGUI("second");
    eng::GameObject* again = eng::GameObject::Find("_Dev");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<Qv::Devs::DevText>()->text, "second");

    log.clear();
    Dev::LogGUI(static_cast<const char*>(nullptr));
    EXPECT_EQ(again->GetComponent<Qv::Devs::DevText>()->text, "second") << "a null message changes nothing";
    EXPECT_EQ(Lines().size(), 1u) << "and is written as an error";
}

TEST_F(DevTest, LinesAndRaysReachTheDebugDrawing) {
    // The lines are kept outside the engine and reached through static calls, so they are cleared
    // before and after to keep the counts of separate tests apart.
    eng::DebugDraw::Clear();
    Dev::DrawLine({0, 0, 0}, {1, 2, 3});
    Dev::DrawLine({1, 1, 1}, {2, 2, 2}, eng::Color{1, 0, 0, 1});
    Dev::DrawRay({1, 0, 0}, {0, 5, 0}, eng::Color{0, 1, 0, 1});
    const auto& drawn = eng::DebugDraw::lines();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].end, eng::Vector3(1, 2, 3));
    EXPECT_EQ(drawn[0].color, (eng::Color{1, 1, 1, 1})) << "the default colour";
    EXPECT_EQ(drawn[1].color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(drawn[2].start, eng::Vector3(1, 0, 0));
    // The end is start plus direction: (1,0,0) + (0,5,0).
    EXPECT_EQ(drawn[2].end, eng::Vector3(1, 5, 0)) << "a ray is as long as its direction";
    for (const auto& l : drawn) EXPECT_LT(l.until, 0.0f) << "for the current frame only";
    eng::DebugDraw::Clear();
}

// Counts the 2D quads the renderer hands to its backend.
class SpriteCounter : public eng::HeadlessBackend {
public:
    // The backend is moved into the render module, so the count lives with the caller and is only
    // pointed to here. It must outlive the drawing.
    explicit SpriteCounter(size_t* quads) : quads_(quads) {}
    // Adds up rather than overwrites, so several calls within one frame all count.
    void drawSprites(const std::vector<eng::SpriteQuad>& q) override { *quads_ += q.size(); }

private:
    size_t* quads_;
};

TEST_F(DevTest, TheOnScreenTextIsDrawnEachFrame) {
    // Replaces the fixture's test data root; the fixture's destructor restores the one saved
    // before the test.
    eng::Paths::setAssetRoot(TD_ASSET_ROOT);  // the game's font
    size_t quads = 0;
    engine.AddModule(std::make_unique<eng::RenderModule>(std::make_unique<SpriteCounter>(&quads)));
    engine.Step(1);
    EXPECT_EQ(quads, 0u);
    Dev::LogGUI("score 12\nlives 3");
    engine.Step(1);
    // 13 quads: the spaces and the line break produce none.
    EXPECT_EQ(quads, std::string("score12lives3").size()) << "one quad per visible character, both lines";
    // Set back to zero so that the next check sees the new frame alone.
    quads = 0;
    engine.Step(1);
    EXPECT_GT(quads, 0u) << "again every frame";
}

class ProfilerTest : public fwtest::FrameworkFixture {
protected:
    ProfilerTest() {
        // The clock reads the member now through this, so it may be called only while the fixture
        // lives.
        Qv::Devs::Stopwatch::SetClock([this] { return now; });
    }
    // Drops the clock that points into this fixture before its members go away.
    ~ProfilerTest() override { Qv::Devs::Stopwatch::SetClock(nullptr); }
    // The message part of each line, without the place.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        // A line without the separator is kept whole, since substr then runs to the end.
        for (auto& t : Lines()) out.push_back(t.substr(0, t.find(",\n")));
        return out;
    }
    // One millisecond is 1e6 nanoseconds, so fractions such as 999.9 can be given.
    void Advance(double ms) { now += std::chrono::nanoseconds(static_cast<int64_t>(ms * 1e6)); }
    std::chrono::nanoseconds now{1'000'000'000};
};

TEST_F(ProfilerTest, UnnamedTrace) {
    const std::string dots(36, '.');
    Qv::Devs::Profiler::StopTrace();
    EXPECT_TRUE(Lines().empty()) << "no stopwatch yet: nothing written";
    Qv::Devs::Profiler::StartTrace();
    Advance(999.9);
    Qv::Devs::Profiler::StopTrace();
    Advance(500);
    Qv::Devs::Profiler::StopTrace();
    // 999.9 ms is cut to 999, not rounded to 1000. The second stop gives the same total, because
    // the first one halted the watch and the 500 ms after it are not counted.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"StartTrace" + dots, "StopTrace" + dots + "Total Use:999ms",
                                                    "StopTrace" + dots + "Total Use:999ms"}));
    EXPECT_NE(Lines()[0].find("Method:StartTrace"), std::string::npos) << "the profiler's own place";
}

TEST_F(ProfilerTest, TaggedTraces) {
    const std::string dots(36, '.');
    // A tag that was never started writes nothing, so the expected list begins with "load".
    Qv::Devs::Profiler::StopTrace("never");
    Qv::Devs::Profiler::StartTrace("load");
    Advance(700);
    Qv::Devs::Profiler::StartTrace("load");  // resets
    Qv::Devs::Profiler::StartTrace("other");
    Advance(1250);
    Qv::Devs::Profiler::StopTrace("load");
    Advance(10);
    Qv::Devs::Profiler::StopTrace("other");
    // Each tag has its own watch. For load the 700 ms before its restart are dropped, leaving
    // 1250; other keeps running while load is stopped and reaches 1250 + 10.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"load StartTrace" + dots, "load StartTrace" + dots, "other StartTrace" + dots,
                                                    "load StopTrace" + dots + "Total Use:1250ms",
                                                    "other StopTrace" + dots + "Total Use:1260ms"}));
}

}  // namespace
