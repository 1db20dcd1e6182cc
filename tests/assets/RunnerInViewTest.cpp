// The runner stays in the player's view of it: the level's opening banner (its band,
// title, time limit, mode icon and tap hint) and the tutorial's prompt bar never
// cover the runner, in the real level scenes, on a 16:9 screen and a 4:3 one. The
// runner's feet, waist and head are projected through the follow camera and must
// lie outside the screen rectangle of every shown widget of the banner or bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/AutoPlayer.h"

namespace {

struct Screen {
    int width, height;
};

std::string Name(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class RunnerInViewTest : public ProfileTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        host->answer("isFullScreenSmallIsShowing", false);
        env().setCharacter(1);
    }
    void TearDown() override {
        run_.reset();  // the scene goes before the profile it listens to
        ProfileTest::TearDown();
    }
    void Load(const char* scene) {
        run_.reset();  // one engine at a time
        eng::EngineConfig config;
        config.screenWidth = GetParam().width;
        config.screenHeight = GetParam().height;
        run_ = std::make_unique<eng::HeadlessRunner>(config);
        ASSERT_TRUE(run_->LoadScene(scene));
        run_->Step(10);  // the markers register and are sorted on the seventh frame
        g_ = GameController::instance.get();
        ASSERT_TRUE(g_ && g_->playerController) << run_->Summary();
    }

    static eng::GameObject* Named(const std::string& name) {
        eng::GameObject* found = nullptr;
        for (eng::GameObject* root : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
            root->VisitHierarchy(false, [&](eng::GameObject& o) {
                if (!found && o.name() == name) found = &o;
                return !found;
            });
        return found;
    }

    // The runner's feet, waist and head on the screen, in pixels from the lower left.
    std::vector<eng::Vector2> RunnerOnScreen() const {
        std::vector<eng::Vector2> out;
        // The follow camera: the main one, else the first 3D camera there is.
        const eng::Camera* cam = eng::Camera::main();
        if (!cam && !eng::Camera::allCameras().empty()) cam = eng::Camera::allCameras().front();
        if (!cam) return out;
        const eng::Vector3 p = g_->playerController->transform()->position();
        for (float h : {0.1f, 0.9f, 1.7f}) {
            const eng::Vector3 s = cam->WorldToScreenPoint(p + eng::Vector3{0, h, 0});
            out.push_back({s.x, s.y});
        }
        return out;
    }

    // Each shown widget under `page` with a size: none holds a point of the runner.
    // Returns how many widgets were checked.
    int ExpectClearOf(eng::GameObject* root, const std::string& when) {
        EXPECT_TRUE(root) << "nothing to check " << when;
        if (!root || !root->activeInHierarchy()) return 0;
        const std::vector<eng::Vector2> runner = RunnerOnScreen();
        EXPECT_EQ(runner.size(), 3u) << "no follow camera among " << eng::Camera::allCameras().size() << " cameras";
        int checked = 0;
        root->VisitHierarchy(false, [&](eng::GameObject& o) {
            if (!o.activeInHierarchy()) return false;
            auto* w = o.GetComponent<eng::ui::UIWidget>();
            eng::ui::UICamera* cam = eng::ui::UICamera::FindForLayer(o.layer());
            if (!w || !cam || w->finalAlpha() <= 0.01f) return true;
            eng::Vector2 lo{1e9f}, hi{-1e9f};
            for (const eng::Vector3& c : w->worldCorners()) {
                const eng::Vector2 s = cam->WorldToScreen(c);
                lo = glm::min(lo, s);
                hi = glm::max(hi, s);
            }
            ++checked;
            for (const eng::Vector2& pt : runner)
                EXPECT_FALSE(pt.x >= lo.x && pt.x <= hi.x && pt.y >= lo.y && pt.y <= hi.y)
                    << when << ": " << o.name() << " (" << lo.x << ", " << lo.y << ") to (" << hi.x << ", " << hi.y
                    << ") covers the runner at (" << pt.x << ", " << pt.y << ")";
            return true;
        });
        return checked;
    }

    std::unique_ptr<eng::HeadlessRunner> run_;
    GameController* g_ = nullptr;
};

// The banner that opens a level, over its start, in each scene.
TEST_P(RunnerInViewTest, TheOpeningBannerLeavesTheRunnerInView) {
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        env().setScene(scene);
        env().setLv(1);
        Load("Playing");
        EXPECT_GE(ExpectClearOf(Named("TipsPage"), "the opening banner"), 4) << "the banner is not shown";
    }
}

// Each prompt of the tutorial, while it is shown, as the automated player plays it.
TEST_P(RunnerInViewTest, TheTutorialPromptsLeaveTheRunnerInView) {
    Load("Noviceguidance");
    EXPECT_GE(ExpectClearOf(Named("TipsPage"), "the tutorial's banner"), 4);
    int shownFrames = 0;
    int frame = 0;
    run_->engine().stepObserver = [&](const char* step) {
        if (std::string(step) != "render" || ++frame % 6 != 0) return;
        eng::GameObject* page = Named("GamePage");
        eng::Transform* hint = page ? page->transform()->Find("Hint") : nullptr;
        if (!hint || !hint->gameObject()->activeInHierarchy()) return;
        ++shownFrames;
        ExpectClearOf(hint->gameObject(), "a tutorial prompt at frame " + std::to_string(frame));
    };
    AutoPlayer player(run_->engine());
    player.Play(120);
    run_->engine().stepObserver = nullptr;
    EXPECT_GT(shownFrames, 10) << "the prompt bar was hardly ever shown";
}

INSTANTIATE_TEST_SUITE_P(Screens, RunnerInViewTest, ::testing::Values(Screen{1280, 720}, Screen{1024, 768}), Name);

}  // namespace
