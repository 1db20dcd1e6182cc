#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Roots.h"

namespace {

using eng::ui::Image;

// Keeps the frame's draw list and the images it was asked to ready, while they live.
class RecordingSink : public eng::ui::DrawSink {
public:
    bool prepares = true;
    std::vector<std::weak_ptr<const Image>> prepared;
    eng::ui::DrawList last;

    void DrawUi(const eng::ui::DrawList& list, int, int) override { last = list; }
    bool Prepares() const override { return prepares; }
    void Prepare(const Image& image) override { prepared.push_back(image.weak_from_this()); }

    bool WasPrepared(const Image* image) const {
        for (const auto& w : prepared)
            if (auto p = w.lock(); p && p.get() == image) return true;
        return false;
    }
};

// A page that starts hidden, as a level's result page does: a title, a picture,
// and a label under an object scaled to nothing (it grows in when shown).
class PrepareTest : public uitest::UiFixture {
protected:
    RecordingSink sink;
    std::shared_ptr<eng::ui::UIFont> font;
    std::shared_ptr<Image> picture = std::make_shared<Image>(4, 4);
    eng::GameObject* page = nullptr;
    eng::ui::UILabel* title = nullptr;
    eng::GameObject* banner = nullptr;
    eng::ui::UILabel* grown = nullptr;

    void SetUp() override { NewScene(); }
    void TearDown() override { ui().setDrawSink(nullptr); }

    // A root with the page, as a scene brings.
    void NewScene() {
        UiFixture::SetUp();
        // A font of its own, so that no other test's bakes are counted here.
        font = eng::ui::UIFont::FromFile(std::string(TD_ASSET_ROOT) + "/Resources/Fonts/DejaVuSans.ttf");
        page = Child("Page");
        title = Widget<eng::ui::UILabel>("Title", {0, 100, 0}, 800, 80, page, false);
        title->font = font;
        title->fontSize = 44;
        title->text = "Well done";
        auto* tex = Widget<eng::ui::UITexture>("Picture", {0, -100, 0}, 64, 64, page, false);
        tex->setImage(picture);
        banner = Child("Banner", page);
        banner->transform()->setLocalScale({0, 0, 0});
        grown = Widget<eng::ui::UILabel>("Grown", {0, 0, 0}, 200, 40, banner, false);
        grown->font = font;
        grown->fontSize = 30;
        grown->text = "x";
        page->SetActive(false);
        ui().setDrawSink(&sink);
    }

    // The glyph image of the frame's first text command.
    const Image* DrawnGlyphs() const {
        for (const auto& c : sink.last.commands)
            if (c.textRun >= 0) return c.image;
        return nullptr;
    }
};

// The first UI step readies the hidden page: its label's glyphs baked at the size
// they will have on screen, its images handed to the sink; opening it later bakes
// nothing more for it and draws with that very bake, with the text it has by then.
TEST_F(PrepareTest, AHiddenPageIsReadiedWhenItsRootComesUpAndDrawsWithWhatWasReadied) {
    engine.Step(1);
    ASSERT_EQ(font->bakedSizes(), 1u) << "the 44 px title; the label scaled to nothing waits";
    const Image* bake = font->BakedImage(44);
    EXPECT_TRUE(sink.WasPrepared(bake));
    EXPECT_TRUE(sink.WasPrepared(picture.get()));
    EXPECT_EQ(sink.prepared.size(), 2u);
    EXPECT_EQ(DrawnGlyphs(), nullptr) << "nothing of the page is drawn while it is hidden";

    engine.Step(3);
    EXPECT_EQ(sink.prepared.size(), 2u) << "a root is readied once";

    title->text = "Level 3 cleared";
    banner->transform()->setLocalScale({1, 1, 1});  // grown in
    page->SetActive(true);
    engine.Step(1);
    EXPECT_EQ(font->bakedSizes(), 2u) << "the title's bake and the grown label's 30 px";
    EXPECT_EQ(DrawnGlyphs(), bake);
    ASSERT_FALSE(sink.last.textRuns.empty());
    EXPECT_EQ(sink.last.textRuns[0].text, "Level 3 cleared");
}

// A new root (the next scene's) is readied in its turn; a sink that draws nothing
// has nothing readied, and the toolkit bakes nothing ahead for it.
TEST_F(PrepareTest, EachNewRootIsReadiedAndASinkThatDrawsNothingIsLeftAlone) {
    engine.Step(1);
    eng::Destroy(rootObj);
    engine.Step(1);
    sink.prepared.clear();

    NewScene();
    engine.Step(1);
    EXPECT_TRUE(sink.WasPrepared(picture.get()));
    EXPECT_TRUE(sink.WasPrepared(font->BakedImage(44)));

    eng::Destroy(rootObj);
    engine.Step(1);
    sink.prepared.clear();
    NewScene();
    sink.prepares = false;
    engine.Step(1);
    EXPECT_TRUE(sink.prepared.empty());
    EXPECT_EQ(font->bakedSizes(), 0u);
}

}  // namespace
