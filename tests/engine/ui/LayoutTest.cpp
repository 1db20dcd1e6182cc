#include "UiFixture.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"

using namespace eng;
using namespace eng::ui;

namespace {

class LayoutTest : public uitest::UiFixture {
protected:
    void Resize(int w, int h) {
        Screen::setSize(w, h);
        engine.Step(5);  // noticed at the start of the frame; a re-armed run-once anchor runs five times
    }
};

TEST_F(LayoutTest, TopRightAnchorKeepsItsOffsetAfterAResize) {
    auto* go = Child("Close");
    auto* a = go->AddComponent<UIAnchor>();
    a->side = UIAnchor::Side::TopRight;
    a->pixelOffset = {-50, -30};
    engine.Step(1);
    EXPECT_NEAR(go->transform()->localPosition().x, 640 - 50, 1e-3);
    EXPECT_NEAR(go->transform()->localPosition().y, 360 - 30, 1e-3);
    engine.Step(4);
    EXPECT_FALSE(a->enabled());  // run once, on five frames
    // A wider screen: the reference height stays 720, the view is 1600 virtual pixels wide.
    Resize(1600, 720);
    EXPECT_NEAR(go->transform()->localPosition().x, 800 - 50, 1e-3);
    EXPECT_NEAR(go->transform()->localPosition().y, 360 - 30, 1e-3);
    EXPECT_FALSE(a->enabled());
    // Half the size: same virtual layout, every pixel half as big.
    Resize(640, 360);
    EXPECT_NEAR(go->transform()->localPosition().x, 640 - 50, 1e-3);
    EXPECT_NEAR(camera->WorldToScreen(go->transform()->position()).x, 640 - 25, 1e-2);
}

TEST_F(LayoutTest, AnchorToAWidgetWithRelativeOffset) {
    auto* box = Widget<UISprite>("Box", {100, 100, 0}, 200, 100);
    box->pivot = Pivot::BottomLeft;  // spans x 100..300, y 100..200
    auto* go = Child("Tag");
    auto* a = go->AddComponent<UIAnchor>();
    a->container = box->gameObject();
    a->side = UIAnchor::Side::Left;
    a->relativeOffset = {0.25f, 0.5f};
    a->runOnlyOnce = false;
    engine.Step(1);
    EXPECT_NEAR(go->transform()->localPosition().x, 150, 1e-3);
    EXPECT_NEAR(go->transform()->localPosition().y, 200, 1e-3);
    box->transform()->setLocalPosition({0, 0, 0});
    engine.Step(1);  // follows every frame
    EXPECT_NEAR(go->transform()->localPosition().x, 50, 1e-3);
}

TEST_F(LayoutTest, StretchStyles) {
    struct Case {
        UIStretch::Style style;
        Vector2 rel;
        int w, h;
    };
    const Case cases[] = {
        {UIStretch::Style::Horizontal, {0.5f, 1}, 640, 10},
        {UIStretch::Style::Vertical, {1, 0.25f}, 10, 180},
        {UIStretch::Style::Both, {0.46875f, 0.5f}, 600, 360},
        {UIStretch::Style::BasedOnHeight, {1, 1}, 720, 720},
        {UIStretch::Style::FillKeepingRatio, {1, 1}, 1440, 720},        // 2:1 picture covers the 16:9 screen
        {UIStretch::Style::FitInternalKeepingRatio, {1, 1}, 1280, 640}, // and fits inside it
    };
    for (const Case& c : cases) {
        auto* w = Widget<UISprite>("S", {0, 0, 0}, 10, 10, nullptr, false);
        auto* s = w->gameObject()->AddComponent<UIStretch>();
        s->style = c.style;
        s->relativeSize = c.rel;
        s->initialSize = {2, 1};
        engine.Step(1);
        EXPECT_EQ(w->width, c.w) << int(c.style);
        EXPECT_EQ(w->height, c.h) << int(c.style);
        Destroy(w->gameObject());
        engine.Step(1);
    }
}

TEST_F(LayoutTest, StretchRunsAgainOnResizeAndPaddingShrinks) {
    auto* w = Widget<UISprite>("Bar", {0, 0, 0}, 10, 10, nullptr, false);
    auto* s = w->gameObject()->AddComponent<UIStretch>();
    s->style = UIStretch::Style::Horizontal;
    s->borderPadding = {40, 0};
    engine.Step(1);
    EXPECT_EQ(w->width, 1240);
    Resize(1600, 720);
    EXPECT_EQ(w->width, 1560);
}

TEST_F(LayoutTest, ConstrainedAndFlexibleRoots) {
    EXPECT_EQ(root->activeHeight(), 720);
    Screen::setSize(960, 640);  // 3:2 is narrower than 16:9
    EXPECT_EQ(root->activeHeight(), 720);
    root->fitWidth = true;
    EXPECT_EQ(root->activeHeight(), 853);  // 1280 across the narrow screen
    root->scalingStyle = Scaling::Flexible;
    EXPECT_EQ(root->activeHeight(), 640);
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 1);
}

TEST_F(LayoutTest, LabelBreaksShrinksClampsAndResizes) {
    auto* l = Widget<UILabel>("L", {0, 0, 0}, 200, 100, nullptr, false);
    ASSERT_NE(l->activeFont(), nullptr);
    l->fontSize = 20;
    l->overflow = UILabel::Overflow::ClampContent;
    l->text = "one two three four five six seven eight nine ten eleven twelve";
    const auto& lines = l->lines();
    ASSERT_GE(lines.size(), 2u);
    for (auto& line : lines) EXPECT_LE(l->activeFont()->MeasureWidth(line, 20), 200.01f) << line;
    EXPECT_LE(l->printedSize().y, 100.01f);
    l->text = "first\nsecond";
    EXPECT_EQ(l->processedText(), "first\nsecond");
    // A word longer than the line is cut inside it.
    l->text = "abcdefghijklmnopqrstuvwxyzabcdefghijkl";
    EXPECT_GE(l->lines().size(), 2u);
    // Shrink: a big size drops until the text fits the box.
    l->overflow = UILabel::Overflow::ShrinkContent;
    l->fontSize = 80;
    l->text = "Shrink me please";
    EXPECT_LT(l->finalFontSize(), 80);
    EXPECT_LE(l->printedSize().y, 100.01f);
    // Resize freely: the widget takes the size of its text.
    l->overflow = UILabel::Overflow::ResizeFreely;
    l->fontSize = 30;
    l->text = "Wide";
    l->ProcessText();
    EXPECT_EQ(l->width, int(std::ceil(l->activeFont()->MeasureWidth("Wide", 30))));
    EXPECT_EQ(l->lines().size(), 1u);
}

TEST_F(LayoutTest, LabelAlignmentFollowsPivotAndBadUtf8IsReplaced) {
    auto* l = Widget<UILabel>("L", {0, 0, 0}, 400, 40, nullptr, false);
    l->fontSize = 20;
    l->text = "Hi";
    l->pivot = Pivot::Right;
    DrawList list;
    ui().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_GE(list.textRuns.size(), 1u);
    float maxX = 0;
    for (auto& v : list.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 640, 3);  // right edge of the widget, the pivot at the centre of the screen
    size_t pos = 0;
    std::string bad = "\xC3";
    EXPECT_EQ(UIFont::NextCodepoint(bad, pos), 0xFFFDu);
    EXPECT_EQ(pos, 1u);
    pos = 0;
    std::string e = "\xC3\xA9";
    EXPECT_EQ(UIFont::NextCodepoint(e, pos), 0xE9u);
    EXPECT_EQ(pos, 2u);
}

}  // namespace
