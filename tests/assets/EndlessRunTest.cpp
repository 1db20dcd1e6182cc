// Endless mode over the shipped level bodies: the course is seen from the first
// metre, each body's endless point comes before all of its obstacles (so the ones
// reset on a respawn are those of the segment being played), and the automated
// player runs on from segment to segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/HeadlessRunner.h"
#include "engine/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "level/Attribute.h"
#include "level/GameController.h"
#include "level/endless/EndlessManager.h"
#include "level/endless/EndlessPoint.h"
#include "level/obstacles/Reset.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/AutoPlayer.h"

namespace {

void Walk(eng::Transform* t, const std::function<void(eng::Transform*)>& f) {
    f(t);
    for (eng::Transform* c : t->children()) Walk(c, f);
}

TEST(EndlessBodies, TheEndlessPointComesBeforeEveryObstacleOfItsBody) {
    eng::Engine engine;
    for (int scene = 1; scene <= 4; ++scene)
        for (int level = 1; level <= 10; ++level) {
            const std::string path = "Scenes/" + std::to_string(scene) + "/lv_" + std::to_string(level);
            auto t = eng::Resources::Load<eng::Template>(path);
            ASSERT_TRUE(t) << path;
            eng::GameObject* body = eng::Instantiate(*t);
            float point = -1e9f, nearest = -1e9f;
            Walk(body->transform(), [&](eng::Transform* tr) {
                if (tr->gameObject()->GetComponent<EndlessPoint>()) point = tr->position().x;
                if (tr->gameObject()->GetComponent<Reset>()) nearest = std::max(nearest, tr->position().x);
            });
            EXPECT_GT(point, nearest) << path << ": an obstacle stands before the endless point";
            EXPECT_GE(point, -3.0f) << path << ": the endless point is not at the body's start";
            eng::DestroyImmediate(body);
        }
}

class EndlessRunTest : public ProfileTest {};

TEST_F(EndlessRunTest, TheRunnerRunsOnSeenGroundFromSegmentToSegment) {
    host->answer("isFullScreenSmallIsShowing", false);
    env().setCharacter(1);
    eng::HeadlessRunner run;
    ASSERT_TRUE(run.LoadScene("Endless"));
    run.Step(20);
    GameController* g = GameController::instance.get();
    ASSERT_TRUE(g && g->playerController && g->endless_manager);
    // Under the runner, and for the first metres, ground that has a look.
    const eng::Vector3 start = g->playerController->transform()->position();
    for (float dx : {0.0f, -1.0f, -4.0f, -8.0f}) {
        eng::RaycastHit hit;
        ASSERT_TRUE(eng::Physics::Raycast(start + eng::Vector3{dx, 2, 0}, {0, -1, 0}, hit, 10,
                                          ThirdPersonController::kGroundMask))
            << "no ground " << -dx << " units from the start";
        bool seen = false;
        Walk(hit.transform(),
             [&](eng::Transform* t) { seen = seen || t->gameObject()->GetComponent<eng::MeshRenderer>(); });
        EXPECT_TRUE(seen) << "the ground " << -dx << " units from the start has no look";
    }
    // On the way the obstacles to reset are always those of the segment being run.
    AutoPlayer player(run.engine());
    player.Play(40);
    EXPECT_GT(g->endless_manager->me, 60) << "the runner did not get far";
    const float x = g->playerController->transform()->position().x;
    ASSERT_FALSE(g->resets.empty());
    eng::Transform* course = g->endless_manager->lv->transform();
    for (const auto& r : g->resets) {
        ASSERT_TRUE(r);
        eng::Transform* segment = r->transform();
        while (segment->parent() && segment->parent() != course) segment = segment->parent();
        ASSERT_EQ(segment->parent(), course);
        const float begin = segment->position().x;
        const float length = segment->gameObject()->GetComponent<Attribute>()->Length;
        EXPECT_TRUE(x <= begin + 1 && x >= begin - length)
            << r->gameObject()->name() << " resets with a segment from " << begin << " while the runner is at " << x;
    }
}

}  // namespace
