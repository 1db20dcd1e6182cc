// The shipped runners carry their ragdoll twin wired up: the runner's `leap` is the
// twin, the twin's `root` the runner, and every twin bone with a collider counts
// contacts, with the pelvis, chest and hand bones found by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/HeadlessRunner.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "level/runner/BodyTrigger2.h"
#include "level/runner/CarController2.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/support/Roots.h"

namespace {

class RunnerTemplateTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        saved_ = eng::Paths::assetRoot();
        eng::Paths::setAssetRoot(TD_ASSET_ROOT);
    }
    void TearDown() override {
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
    }
    std::string saved_;
};

TEST_P(RunnerTemplateTest, CarriesItsTwinWiredUp) {
    eng::HeadlessRunner run;
    auto t = eng::Resources::Load<eng::Template>(GetParam());
    ASSERT_TRUE(t) << GetParam();
    eng::GameObject* made = eng::Instantiate(*t);
    auto* runner = made->GetComponentInChildren<ThirdPersonController>();
    ASSERT_TRUE(runner);
    ASSERT_TRUE(runner->leap);
    CarController2& twin = *runner->leap;
    EXPECT_EQ(twin.gameObject()->name(), "Ragdoll");
    EXPECT_EQ(twin.root.get(), runner->gameObject());
    EXPECT_EQ(twin.car.get(), runner);
    ASSERT_TRUE(twin.body && twin.xiong && twin.hand);
    EXPECT_EQ(twin.body->name(), "Bip001");
    EXPECT_EQ(twin.xiong->gameObject()->name(), "Bip001 Spine1");
    EXPECT_EQ(twin.hand->gameObject()->name(), "Bip001 L Hand");
    EXPECT_EQ(twin.gameObject()->GetComponentsInChildren<BodyTrigger2>().size(), 13u);
    EXPECT_EQ(runner->body->gameObject()->name(), "Bip001");
    EXPECT_EQ(runner->head->gameObject()->name(), "Bip001 Head");
    // Copying the runner's pose onto the twin matches bone for bone.
    runner->transform()->setPosition({3, 1, 0});
    CarController2::copy(twin.transform(), runner->transform());
    EXPECT_LT(glm::length(twin.xiong->position() -
                          runner->transform()->Find("Bip001/Bip001 Spine/Bip001 Spine1")->position()),
              1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Runners, RunnerTemplateTest,
                         ::testing::Values("Character/character_01", "Character/character_04",
                                           "Character_low/character_01"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n = i.param;
                             for (char& c : n)
                                 if (c == '/') c = '_';
                             return n;
                         });

}  // namespace
