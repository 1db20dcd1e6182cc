// The screen stretcher's sizes from the 800 x 480 reference screen.
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/widgets/ScreenStretcher.h"

namespace {

// Checks how ScreenStretcher turns a pixel size meant for 800 x 480 into a share of the current
// screen. The size is scaled by the width's ratio, the height's ratio or both, then divided by the
// screen's size. Min takes the smaller ratio and replaces itself with Width or Height, so the
// choice is made once.
class ScreenStretcherTest : public UiTest {
protected:
    void TearDown() override {
        // The screen size is static and would carry over into later tests, so the usual 1280 x 720
        // is put back.
        eng::Screen::setSize(1280, 720);
        UiTest::TearDown();
    }
    ScreenStretcher* Make(ScreenStretcher::ScaleType type, int w, int h) {
        eng::GameObject* g = Child("Box");
        g->SetActive(false);
        auto* s = g->AddComponent<ScreenStretcher>();
        s->scaleType = type;
        s->width = w;
        s->height = h;
        g->SetActive(true);
        return s;
    }
};

TEST_F(ScreenStretcherTest, EachScaleTypeSizesFromTheReferenceScreen) {
    using T = ScreenStretcher::ScaleType;
    struct Case {
        const char* name;
        int screenW, screenH;
        T type;
        eng::Vector2 want;
        T settled;
    };
    // At 1280 x 720 the ratios are 1280 / 800 = 1.6 and 720 / 480 = 1.5. Min takes 1.5, so a 400 x
    // 240 box gets 400 * 1.5 / 1280 = 0.46875 and 240 * 1.5 / 720 = 0.5.
    const Case cases[] = {
        {"min picks the height's smaller ratio", 1280, 720, T::Min, {0.46875f, 0.5f}, T::Height},
        {"min picks the width on a tall screen", 800, 960, T::Min, {0.5f, 0.25f}, T::Width},
        {"equal ratios pick the height", 1600, 960, T::Min, {0.5f, 0.5f}, T::Height},
        {"width", 1280, 720, T::Width, {0.5f, 1.6f * 240 / 720}, T::Width},
        {"height", 1280, 720, T::Height, {0.46875f, 0.5f}, T::Height},
        {"both", 1280, 720, T::Both, {0.5f, 0.5f}, T::Both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Screen::setSize(c.screenW, c.screenH);
        ScreenStretcher* s = Make(c.type, 400, 240);
        EXPECT_NEAR(s->stretch->relativeSize.x, c.want.x, 1e-5f);
        EXPECT_NEAR(s->stretch->relativeSize.y, c.want.y, 1e-5f);
        EXPECT_EQ(s->scaleType, c.settled);
        EXPECT_EQ(s->stretch->style, eng::ui::UIStretch::Style::Both);
        EXPECT_FALSE(s->stretch->container.get());
    }
}

TEST_F(ScreenStretcherTest, MinKeepsItsChoiceAndAFixedSizeUsesItsContainer) {
    ScreenStretcher* s = Make(ScreenStretcher::ScaleType::Min, 400, 240);
    ASSERT_EQ(s->scaleType, ScreenStretcher::ScaleType::Height);
    eng::Screen::setSize(800, 960);  // the width's ratio is the smaller now
    s->setScale(true);
    EXPECT_EQ(s->scaleType, ScreenStretcher::ScaleType::Height) << "the stored choice holds";
    // The height's ratio is now 2, giving 240 * 2 / 960 = 0.5. A fresh Min choice would take the
    // width's ratio of 1 and give 0.25.
    EXPECT_NEAR(s->stretch->relativeSize.y, 0.5f, 1e-5f);

    eng::GameObject* box = Child("Container");
    s->relativeSize = {0.3f, 0.7f};
    s->container = box;
    // With false the given relative size is used unchanged, along with the container, which the
    // scaled sizes leave empty.
    s->setScale(false);
    EXPECT_EQ(s->stretch->relativeSize, (eng::Vector2{0.3f, 0.7f}));
    EXPECT_EQ(s->stretch->container.get(), box);
}

}  // namespace
