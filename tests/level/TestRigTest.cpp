// The keyboard test rig (CarController) with its ragdoll copy and rope end, and
// the trigger-based hit detection (BodyController, BodyTrigger).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "level/obstacles/EndRope.h"
#include "level/runner/BodyController.h"
#include "level/runner/BodyTrigger.h"
#include "level/runner/CarController.h"
#include "level/runner/CarController2.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/Roots.h"

namespace {

// Builds the rig in code over a scratch asset folder that holds only the car2 ragdoll template.
// rig_ and car_ are plain pointers that nothing here deletes, so they must not be used once
// TearDown has reset run_.
class TestRigTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        root_ = td::test::scratchDir("td-rig");
        // Clears what an interrupted earlier run may have left, so that a test sees only the files
        // written below.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Resources");
        // The asset root is global to the process. It is saved here and restored in TearDown, or
        // later tests would look for their files in a deleted folder.
        saved_ = eng::Paths::assetRoot();
        eng::Paths::setAssetRoot(root_);
        std::ofstream(root_ / "Resources/car2.prefab.json") << R"({"name": "car2",
          "components": [{"type": "CarController2"}],
          "children": [{"name": "Bip001", "position": [0, 0.5, 0]}]})";
        run_ = std::make_unique<eng::HeadlessRunner>(eng::EngineConfig{.headlessFrameTime = kStep});

        rig_ = new eng::GameObject("car");
        rig_->transform()->setPosition({0, 1.3f, 0});
        auto* anim = rig_->AddComponent<eng::Animation>();
        // Keeps the component from starting a clip by itself, so whatever the tests find playing
        // was chosen by the controller.
        anim->playAutomatically = false;
        const struct {
            const char* name;
            float length;
            eng::WrapMode wrap;
        } made[] = {{"movement_await", 1, eng::WrapMode::Loop},
                    {"movement_run", 1, eng::WrapMode::Loop},
                    {"movement_retreat", 1, eng::WrapMode::Loop},
                    {"movement_arise", 1.5f, eng::WrapMode::Once},
                    {"movement_squat_start", 0.5f, eng::WrapMode::Once}};
        for (const auto& m : made) {
            auto clip = std::make_shared<eng::AnimationClip>();
            clip->setClipName(m.name);
            clip->setLength(m.length);
            clip->wrapMode = m.wrap;
            anim->AddClip(clip);
        }
        // Without gravity the rig keeps the height it is given, and the tests can compare whole
        // positions exactly with no floor under it.
        rig_->AddComponent<eng::Rigidbody>()->setUseGravity(false);
        rig_->AddComponent<eng::MeshRenderer>();
        // Has the same name and offset as the bone in the car2 template, so rig and ragdoll have
        // matching parts when one takes its pose from the other.
        auto* bone = new eng::GameObject("Bip001");
        bone->transform()->SetParent(rig_->transform(), false);
        bone->transform()->setLocalPosition({0, 0.5f, 0});
        bone->AddComponent<eng::MeshRenderer>();
        car_ = rig_->AddComponent<CarController>();
        // body is set before the first Step, so the controller has its bone from its first frame
        // on.
        car_->body = bone;
        run_->Step(1);
    }
    void TearDown() override {
        // The runner goes first, while its asset folder still exists. The cache is cleared next,
        // so a car2 template loaded here cannot turn up in a test with a folder of its own.
        run_.reset();
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
        std::filesystem::remove_all(root_);
    }

    eng::Vector3 pos() const { return rig_->transform()->position(); }
    eng::ScriptedInput& in() { return run_->input(); }
    eng::Animation& clips() { return *rig_->GetComponent<eng::Animation>(); }

    std::filesystem::path root_, saved_;
    std::unique_ptr<eng::HeadlessRunner> run_;
    eng::GameObject* rig_ = nullptr;
    CarController* car_ = nullptr;
};

TEST_F(TestRigTest, ArrowKeysWalkItAlongX) {
    EXPECT_EQ(CarController::instance.get(), car_);
    struct Case {
        eng::KeyCode key;
        float speed;
        const char* clip;
    } cases[] = {{eng::KeyCode::RightArrow, 3, "movement_run"}, {eng::KeyCode::LeftArrow, -2, "movement_retreat"}};
    for (const Case& c : cases) {
        in().KeyDown(c.key);
        run_->Step(1);
        // Taken one frame after the key goes down, so the start-up frame is not measured. The 50
        // steps make one second: 3 units to the right, then 2 to the left for the retreat.
        const float x0 = pos().x;
        run_->Step(50);
        EXPECT_NEAR(pos().x - x0, c.speed * 50 * kStep, 1e-3f) << c.clip;
        EXPECT_EQ(car_->last_animation_status, c.clip);
        EXPECT_TRUE(clips().IsPlaying(c.clip));
        in().KeyUp(c.key);
        run_->Step(1);
        EXPECT_EQ(car_->move_status, 0);
    }
    // Standing again: the waiting clip, back in the lane.
    rig_->transform()->setPosition(pos() + eng::Vector3{0, 0, 2});
    // The rig has just been put 2 units off in z. A single frame of running and its release must
    // bring z back to exactly 0 as well as return to the waiting clip.
    in().KeyDown(eng::KeyCode::RightArrow);
    run_->Step(1);
    in().KeyUp(eng::KeyCode::RightArrow);
    run_->Step(1);
    EXPECT_EQ(car_->last_animation_status, "movement_await");
    EXPECT_EQ(pos().z, 0);
}

TEST_F(TestRigTest, LeftAltThrowsItIntoOneRagdollCopy) {
    in().PressKey(eng::KeyCode::LeftAlt);
    run_->Step(2);
    // The second press comes while the rig is already thrown. It must be ignored; otherwise two
    // ragdolls would be in the scene and the count below would be 2.
    in().PressKey(eng::KeyCode::LeftAlt);
    run_->Step(2);
    // An ASSERT, because leap is dereferenced from here on.
    ASSERT_TRUE(car_->leap);
    EXPECT_EQ(car_->collision, 1);
    int copies = 0;
    // Counts the ragdolls by their CarController2 among the root objects, each comparison adding 0
    // or 1.
    for (eng::GameObject* g : run_->engine().activeScene()->GetRootGameObjects())
        copies += g->GetComponent<CarController2>() != nullptr;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(car_->leap->GetComponent<CarController2>()->root.get(), rig_);
    for (auto* r : rig_->GetComponentsInChildren<eng::MeshRenderer>(true)) EXPECT_FALSE(r->enabled());
    // Thrown, the rig lies where the ragdoll lies and plays nothing.
    car_->leap->transform()->setPosition({7, 0.2f, 0});
    // The copy's first child is its Bip001. It is moved apart from the copy's root to show that
    // the rig follows the root while body follows the bone.
    car_->leap->transform()->GetChild(0)->setPosition({7.5f, 0.3f, 0});
    run_->Step(1);
    EXPECT_EQ(pos(), (eng::Vector3{7, 0.2f, 0}));
    EXPECT_EQ(car_->body->transform()->position(), (eng::Vector3{7.5f, 0.3f, 0}));
    EXPECT_FALSE(clips().isPlaying());
    EXPECT_TRUE(car_->arise);
}

TEST_F(TestRigTest, WithoutItsRagdollTemplateTheRigStaysInPlay) {
    std::filesystem::remove(root_ / "Resources/car2.prefab.json");
    // Deleting the file is not enough: a template already in the cache would still be found.
    eng::Resources::ClearCache();
    eng::LogCapture log;
    car_->trigger();
    EXPECT_TRUE(log.contains("car2"));
    // A throw that finds no ragdoll must leave the rig as it was. With collision set and no leap
    // to follow, it would no longer answer the keys.
    EXPECT_EQ(car_->collision, 0);
    EXPECT_FALSE(car_->leap);
    in().KeyDown(eng::KeyCode::RightArrow);
    run_->Step(10);
    // Ten frames at speed 3 cover at most 0.6 units, so 0.3 shows real movement while allowing for
    // a slow first frame.
    EXPECT_GT(pos().x, 0.3f);
}

// The platform is centred on x 10. At width 4 it spans 8 to 12, and half a unit off each end
// leaves 8.5 to 11.5, the wanted values for the two outer cases. At width 0.6 the two limits would
// cross, at 10.2 and 9.8, so the middle is taken.
TEST_F(TestRigTest, GettingUpStandsAtLeastHalfAUnitInsideThePlatform) {
    struct Case {
        float bodyX;
        float width;
        float want;
    } cases[] = {
        {20, 4, 11.5f},  // beyond the far end
        {0, 4, 8.5f},    // before the near end
        {10.2f, 4, 10.2f},
        {3, 0.6f, 10},  // narrower than a unit: the middle
    };
    // Has no collider: the platform's extent comes from its position and its x scale alone.
    auto* ground = new eng::GameObject("ground");
    car_->collion_object = ground;
    for (const Case& c : cases) {
        ground->transform()->setPosition({10, 0, 0});
        ground->transform()->setLocalScale({c.width, 1, 1});
        // Puts the rig straight into the getting-up state without a throw. Each row needs this
        // again, because the row before ends with arise cleared.
        car_->collision = 0;
        car_->arise = true;
        rig_->transform()->setPosition({c.bodyX, 0.4f, 0});
        run_->Step(1);
        EXPECT_NEAR(pos().x, c.want, 1e-4f) << c.bodyX << " on " << c.width;
        EXPECT_NEAR(pos().y, 0.65f, 1e-4f);
        EXPECT_EQ(car_->last_animation_status, "movement_arise");
        // Kinematic while getting up, so physics cannot push the rig off its spot. It has to be
        // undone afterwards, which the end of the loop checks.
        EXPECT_TRUE(rig_->GetComponent<eng::Rigidbody>()->isKinematic());
        // 1.1 s is past the one second the rise takes but short of the clip's 1.5 s, so the rig is
        // released before the clip has played out.
        run_->StepSeconds(1.1f);
        EXPECT_FALSE(car_->arise) << "up after a second of the arise clip";
        EXPECT_FALSE(rig_->GetComponent<eng::Rigidbody>()->isKinematic());
    }
}

TEST_F(TestRigTest, HangsOnTheRopeEndUntilLeftControlLetsGo) {
    auto* end = new eng::GameObject("EndItem");
    end->transform()->setPosition({4, 3, 0});
    EndRope* rope = end->AddComponent<EndRope>();
    car_->rope = end;
    car_->withRope = true;
    run_->Step(3);
    // The rig takes over the rope end's position exactly, with no offset for its own height.
    EXPECT_EQ(pos(), (eng::Vector3{4, 3, 0}));
    EXPECT_EQ(car_->last_animation_status, "movement_await");
    in().PressKey(eng::KeyCode::LeftControl);
    run_->Step(1);
    EXPECT_FALSE(car_->withRope);
    EXPECT_FALSE(car_->jump);
    // Letting go is noted on both sides, in the rig and in the rope, and the rope also stores the
    // time of the release. No frame has passed since, so that time equals the current one.
    EXPECT_TRUE(car_->justRope);
    EXPECT_TRUE(rope->justrope);
    EXPECT_FLOAT_EQ(rope->time, eng::Time::time());
    EXPECT_EQ(car_->move_status, 1);
}

// The trigger bones of a runner named "...car...": what enters at the bone's
// height or above knocks the runner down, unless it is down or getting up.
class BodyTriggerTest : public ProfileTest {
protected:
    // Provides the engine that the objects live in. It is never stepped here: the test calls the
    // trigger handler itself.
    eng::HeadlessRunner run_{eng::EngineConfig{.headlessFrameTime = 0.02f}};
};

TEST_F(BodyTriggerTest, HitsFromTheBonesHeightOrAboveKnockTheRunnerDown) {
    // Must exist before the runner is built, because the messages about its bones are logged while
    // BodyController sets itself up.
    eng::LogCapture log;
    eng::GameObject* runner = eng::ObjectBuilder::BuildNode(eng::Json::parse(R"({"name": "the car",
      "components": [{"type": "ThirdPersonController"}],
      "children": [{"name": "Body", "components": [{"type": "BodyController", "spine": {"ref": "Body/Spine"},
                                                     "head": {"ref": "Body/Head"}}],
                    "children": [{"name": "Spine", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]},
                                 {"name": "Head", "position": [0, 1.6, 0]}]}]})"),
                                                            "runner.prefab.json", nullptr);
    ASSERT_TRUE(runner);
    auto* r = runner->GetComponent<ThirdPersonController>();
    eng::GameObject* spine = runner->transform()->Find("Body/Spine")->gameObject();
    // The template gives the spine a plain BoxCollider and no BodyTrigger. Both the trigger flag
    // and the component come from BodyController's set-up.
    EXPECT_TRUE(spine->GetComponent<eng::BoxCollider>()->isTrigger());
    BodyTrigger* t = spine->GetComponent<BodyTrigger>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->car.get(), runner);
    EXPECT_TRUE(log.contains("bone left_thigh is not set")) << "a bone the template left out is named";
    // A different case from left_thigh: head is set and found, but has no collider to turn into a
    // trigger.
    EXPECT_TRUE(log.contains("bone head has no collider"));

    auto* thing = new eng::GameObject("thing");
    auto* thingBox = thing->AddComponent<eng::BoxCollider>();
    struct Case {
        float y;
        bool controllable, restart;
        bool down;
    } cases[] = {
        {1.0f, true, false, true},    // at the bone's height
        {2.0f, true, false, true},    // above
        {0.9f, true, false, false},   // below
        {2.0f, false, false, false},  // already down
        {2.0f, true, true, false},    // getting up
    };
    for (const Case& c : cases) {
        thing->transform()->setPosition({0, c.y, 0});
        // Both flags are set anew for every row, since a hit leaves isControllable false and the
        // next row would start with the runner already down.
        r->isControllable = c.controllable;
        r->isRestart = c.restart;
        // Called directly, so the two boxes need not overlap and only the heights matter. The
        // spine is at y 1: a thing at 1.0 counts as a hit, one at 0.9 does not.
        t->OnTriggerEnter(thingBox);
        // Knocked down means that control was there before the call and is gone after it.
        EXPECT_EQ(!r->isControllable && c.controllable, c.down) << c.y;
    }
}

}  // namespace
