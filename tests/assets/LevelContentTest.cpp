// The level pieces of the four scenes hold what the level code relies on: the
// pieces the build loads by path, their `Attribute` and platform chain, one start
// point per start platform, one finish per end platform and none in a body,
// checkpoints, camera points on distinct x, the bonus star, exactly one endless
// point directly under a body's root, ground that is solid and on layer 16, and
// obstacles set up the way their laws need (equal swing limits, pendulums below 90
// degrees, snapshots beside what they restore, trapdoors named and unrotated), and
// every kind of obstacle standing in the runner's lane in several levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "level/Attribute.h"
#include "level/PlatForm.h"
#include "level/endless/EndlessPoint.h"
#include "level/markers/CameraPoint.h"
#include "level/markers/CheckPoint.h"
#include "level/obstacles/Circlemove.h"
#include "level/obstacles/ObstacleRules.h"
#include "level/obstacles/PullCube.h"
#include "level/obstacles/RopeScripte.h"
#include "level/obstacles/RunBallTrigger.h"
#include "level/obstacles/SwingScript.h"
#include "level/runner/ThirdPersonController.h"
#include "level/triggers/SceneTrigger.h"
#include "level/triggers/StarTrigger.h"
#include "level/triggers/Win.h"

namespace {

using eng::GameObject;
using eng::Transform;

// The runner's ground rays hit this layer alone (mask 0x10000).
constexpr int kGroundLayer = 16;
static_assert(ThirdPersonController::kGroundMask == 1 << kGroundLayer);

void Walk(Transform* t, const std::function<void(Transform*)>& f) {
    f(t);
    for (Transform* c : t->children()) Walk(c, f);
}

template <typename T>
int CountIn(GameObject* root) {
    int n = 0;
    Walk(root->transform(), [&](Transform* t) { n += t->gameObject()->GetComponent<T>() ? 1 : 0; });
    return n;
}

class ScenePieces : public ::testing::TestWithParam<int> {
protected:
    GameObject* Make(const std::string& piece) {
        const std::string path = "Scenes/" + std::to_string(GetParam()) + "/" + piece;
        auto t = eng::Resources::Load<eng::Template>(path);
        if (!t) return nullptr;
        return eng::Instantiate(*t);
    }
    eng::Engine engine;
};

// The chain from the piece's first platform reaches its last, along the run.
void ExpectChain(const Attribute& a, const std::string& piece) {
    ASSERT_TRUE(a.start && a.end) << piece << ": Attribute without start or end";
    EXPECT_GT(a.Length, 0) << piece;
    std::set<const PlatForm*> seen;
    const PlatForm* p = a.start.get();
    float x = p->transform()->position().x;
    while (p != a.end.get()) {
        ASSERT_TRUE(seen.insert(p).second) << piece << ": the platform chain loops at " << p->gameObject()->name();
        ASSERT_TRUE(p->next) << piece << ": the chain stops at " << p->gameObject()->name();
        p = p->next.get();
        EXPECT_LT(p->transform()->position().x, x) << piece << ": " << p->gameObject()->name() << " runs backwards";
        x = p->transform()->position().x;
    }
}

// Solid colliders on layer 16 under every platform, none of them a trigger, and
// nothing that is a trigger on the ground layer.
void ExpectGround(GameObject* root, const std::string& piece) {
    int ground = 0;
    Walk(root->transform(), [&](Transform* t) {
        GameObject* o = t->gameObject();
        for (eng::Collider* c : o->GetComponents<eng::Collider>()) {
            if (o->layer() != kGroundLayer) continue;
            EXPECT_FALSE(c->isTrigger()) << piece << ": trigger on the ground layer at " << o->name();
            ++ground;
        }
        if (o->GetComponent<PlatForm>()) {
            bool solid = false;
            for (Transform* c : t->children())
                if (c->gameObject()->layer() == kGroundLayer && c->gameObject()->GetComponent<eng::Collider>())
                    solid = true;
            EXPECT_TRUE(solid) << piece << ": platform " << o->name() << " has no ground under it";
        }
    });
    EXPECT_GT(ground, 0) << piece;
}

TEST_P(ScenePieces, StartPlatformHasOneStartPointAndNoFinish) {
    GameObject* s = Make("S");
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->GetComponent<Attribute>());
    ExpectChain(*s->GetComponent<Attribute>(), "S");
    ExpectGround(s, "S");
    int starts = 0;
    Walk(s->transform(), [&](Transform* t) { starts += t->gameObject()->name() == "start" ? 1 : 0; });
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(CountIn<Win>(s), 0);
    // The build links the chain through the first child's platform.
    ASSERT_FALSE(s->transform()->children().empty());
    EXPECT_TRUE(s->transform()->children().front()->gameObject()->GetComponent<PlatForm>());
}

TEST_P(ScenePieces, EndPlatformHasTheFinish) {
    GameObject* e = Make("E");
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->GetComponent<Attribute>());
    ExpectChain(*e->GetComponent<Attribute>(), "E");
    ExpectGround(e, "E");
    EXPECT_EQ(CountIn<Win>(e), 1);
    ASSERT_FALSE(e->transform()->children().empty());
    EXPECT_TRUE(e->transform()->children().front()->gameObject()->GetComponent<PlatForm>());
}

TEST_P(ScenePieces, BackgroundAndStartTerrainLoad) {
    EXPECT_TRUE(Make("Background"));
    EXPECT_TRUE(Make("Start_Terrain"));
}

TEST_P(ScenePieces, EveryBodyHoldsWhatTheLevelCodeNeeds) {
    for (int level = 1; level <= 10; ++level) {
        const std::string piece = "lv_" + std::to_string(level);
        SCOPED_TRACE(piece);
        GameObject* body = Make(piece);
        ASSERT_TRUE(body);
        const Attribute* a = body->GetComponent<Attribute>();
        ASSERT_TRUE(a);
        ExpectChain(*a, piece);
        ExpectGround(body, piece);
        EXPECT_EQ(CountIn<Win>(body), 0) << "a finish in a body";
        EXPECT_EQ(CountIn<StarTrigger>(body), 1) << "one bonus star";
        EXPECT_GE(CountIn<CheckPoint>(body), 1);
        for (const std::string& broken : ObstacleRules::Check(*body)) ADD_FAILURE() << broken;

        int endless = 0, direct = 0;
        Walk(body->transform(), [&](Transform* t) {
            if (!t->gameObject()->GetComponent<EndlessPoint>()) return;
            ++endless;
            direct += t->parent() == body->transform() ? 1 : 0;
        });
        EXPECT_EQ(endless, 1);
        EXPECT_EQ(direct, 1) << "the endless point is not a direct child of the root";

        std::vector<float> xs;
        Walk(body->transform(), [&](Transform* t) {
            if (t->gameObject()->GetComponent<CameraPoint>()) xs.push_back(t->position().x);
        });
        EXPECT_GE(xs.size(), 1u);
        EXPECT_EQ(std::set<float>(xs.begin(), xs.end()).size(), xs.size()) << "camera points share an x";

        // Everything of the body lies within its length along the run.
        Walk(body->transform(), [&](Transform* t) {
            if (!t->gameObject()->GetComponent<PlatForm>()) return;
            const float x = t->position().x;
            EXPECT_LE(x, 0.01f) << t->gameObject()->name();
            EXPECT_GE(x, -a->Length) << t->gameObject()->name();
        });
    }
}

// The kinds that act on the runner where it runs, and the parts of each that do.
// Turning parts reach as far as their pivot's farthest collider corner.
struct LaneKind {
    const char* type;
    bool turns;
};
const LaneKind kLaneKinds[] = {
    {"SwingBoard", false},    {"SO_Ball", true},     {"SP_Swing3", true},      {"RevolveColumn", true},
    {"RevolveColumn2", true}, {"zhangai", true},     {"zhangai2", true},       {"movedimian", false},
    {"movedimian2", false},   {"Lift", false},       {"PO_UpDown", false},     {"PullCube", false},
    {"Car", false},           {"Circlemove", false}, {"ConveyerBelt", false},  {"Slide", false},
    {"FloatPlatform", false}, {"OpenDoor", true},    {"Pitfall", true},        {"BalanceBeam", false},
    {"StandPlatform", false}, {"Ball", false},       {"Dball", false},         {"ElasticBall", false},
    {"SwingScript", true},    {"RunBall", false},    {"RunBallTrigger", false}};

constexpr float kHalfLane = 1.5f;  // the lane spans z = -1.5 to 1.5

// Whether the object (with what hangs under it) reaches into the lane: its colliders'
// boxes overlap the lane's width, or, for a turning part, come within reach of it as
// it turns; a circling object's path crosses the lane.
bool InLane(GameObject* o, bool turns) {
    eng::Vector3 pivot = o->transform()->position();
    // A swing limited by a SwingScript turns about that script's pivot.
    if (auto* swing = o->GetComponent<SwingScript>(); swing && swing->p) pivot = swing->p->transform()->position();
    // A ball let roll by a trigger in the lane: it rolls across the lane from beside it.
    if (auto* release = o->GetComponent<RunBallTrigger>()) {
        if (!release->ball) return false;
        const Transform* ball = release->ball->transform();
        return std::abs(o->transform()->position().z) <= kHalfLane && std::abs(ball->position().z) <= kHalfLane + 2.5f;
    }
    float reach = 0;
    bool overlaps = false;
    Walk(o->transform(), [&](Transform* t) {
        for (eng::Collider* c : t->gameObject()->GetComponents<eng::Collider>()) {
            const eng::Bounds b = c->bounds();
            if (b.size() == eng::Vector3{0}) continue;
            if (b.min().z <= kHalfLane && b.max().z >= -kHalfLane) overlaps = true;
            for (float dz : {b.min().z, b.max().z})
                for (float dy : {b.min().y, b.max().y}) reach = std::max(reach, std::hypot(dz - pivot.z, dy - pivot.y));
        }
    });
    if (auto* m = o->GetComponent<Circlemove>()) {
        float lo = 1e9f, hi = -1e9f;
        const Transform* parent = o->transform()->parent();
        for (const eng::Vector3& p : m->pp) {
            const eng::Vector3 w = parent ? parent->TransformPoint(p) : p;
            lo = std::min(lo, w.z);
            hi = std::max(hi, w.z);
        }
        if (lo <= kHalfLane && hi >= -kHalfLane) overlaps = true;
    }
    // A pull cube shoots out to its far point.
    if (auto* pull = o->GetComponent<PullCube>(); pull && pull->to && std::abs(pull->to->position().z) <= kHalfLane)
        overlaps = true;
    if (turns && std::abs(pivot.z) - reach <= kHalfLane) return true;
    return overlaps;
}

// From the real bodies: every kind of obstacle stands where it acts on the runner, in
// the lane, in at least three levels; and every obstacle has a camera point shortly
// before it, so that the follow camera frames each section.
TEST(LevelContent, EveryObstacleKindActsInTheLaneOfThreeLevels) {
    eng::Engine engine;
    std::map<std::string, std::set<std::string>> levels;
    std::set<std::string> seen;
    for (int scene = 1; scene <= 4; ++scene)
        for (int level = 1; level <= 10; ++level) {
            const std::string name = std::to_string(scene) + "-" + std::to_string(level);
            const std::string path = "Scenes/" + std::to_string(scene) + "/lv_" + std::to_string(level);
            auto t = eng::Resources::Load<eng::Template>(path);
            ASSERT_TRUE(t) << path;
            GameObject* body = eng::Instantiate(*t);
            std::vector<float> cameras, obstacles;
            Walk(body->transform(), [&](Transform* tr) {
                GameObject* o = tr->gameObject();
                for (const auto& c : o->components()) seen.insert(c->type().shortName);
                if (o->GetComponent<CameraPoint>()) cameras.push_back(tr->position().x);
                // A rope is made where its placeholder stands, from the template the
                // placeholder names: its anchor hangs over the lane.
                if (o->GetComponent<SceneTrigger>())
                    if (auto made = eng::Resources::Load<eng::Template>(o->name())) {
                        GameObject* copy = eng::Instantiate(*made);
                        copy->transform()->setPosition(tr->position());
                        const auto* rope = copy->GetComponent<RopeScripte>();
                        if (rope && rope->tt && std::abs(rope->tt->transform()->position().z) <= kHalfLane) {
                            levels["RopeScripte"].insert(name);
                            obstacles.push_back(rope->tt->transform()->position().x);
                        }
                        eng::DestroyImmediate(copy);
                    }
                for (const LaneKind& k : kLaneKinds)
                    if (o->GetComponent(k.type) && InLane(o, k.turns)) {
                        levels[k.type].insert(name);
                        obstacles.push_back(tr->position().x);
                    }
            });
            for (float x : obstacles) {
                const bool framed =
                    std::any_of(cameras.begin(), cameras.end(), [&](float c) { return c >= x && c <= x + 14.0f; });
                EXPECT_TRUE(framed) << name << ": no camera point within 14 units before the obstacle at x = " << x;
            }
            eng::DestroyImmediate(body);
        }
    for (const LaneKind& k : kLaneKinds)
        EXPECT_GE(levels[k.type].size(), 3u)
            << k.type << " stands in the lane of " << levels[k.type].size() << " levels";
    EXPECT_GE(levels["RopeScripte"].size(), 3u)
        << "a rope hangs over the lane of " << levels["RopeScripte"].size() << " levels";
    // Scenery beyond the lane and the snapshots are there all the same.
    for (const char* kind :
         {"SwingScript", "TriggerBall", "RunBall", "RunBallTrigger", "Reset", "MovePlatformReset", "BallReset",
          "FloatPlatformReset", "SwingBoardReset", "So_BallReset", "PitfallReset", "BalanceBeamReset"})
        EXPECT_TRUE(seen.count(kind)) << kind << " is in no level";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePieces, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return "Scene" + std::to_string(i.param); });

}  // namespace
