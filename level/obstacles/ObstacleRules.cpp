/*
 * Walks a built object tree and gathers every broken rule as text, changing nothing in the tree.
 * Each object goes through a run of independent checks, so one object can add several lines, each
 * starting with that object's path. Most checks tie a component to the partner it looks up when it
 * runs; the others test swing limits, the shut pose and object names.
 */
#include "level/obstacles/ObstacleRules.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "level/obstacles/BalanceBeam.h"
#include "level/obstacles/BalanceBeamReset.h"
#include "level/obstacles/FloatPlatform.h"
#include "level/obstacles/MovePlatformReset.h"
#include "level/obstacles/Pitfall.h"
#include "level/obstacles/PitfallReset.h"
#include "level/obstacles/PullCube.h"
#include "level/obstacles/RopeScripte.h"
#include "level/obstacles/SO_Ball.h"
#include "level/obstacles/So_BallReset.h"
#include "level/obstacles/SwingBoard.h"
#include "level/obstacles/SwingBoardReset.h"
#include "level/obstacles/movedimian.h"
#include "level/obstacles/movedimian2.h"
#include "level/triggers/SceneDeleteTrigger.h"

namespace {

// Accepts a T beneath the object as well as on it, because a snapshot may sit above the obstacle
// it restores.
template <typename T>
bool onOrBelow(const eng::GameObject& g) {
    return g.GetComponent<T>() || g.GetComponentInChildren<T>(true);
}

bool unrotated(const eng::Transform& t) {
    const eng::Quaternion q = t.rotation();
    // w is the cosine of half the turn, and q and -q are the same rotation, hence the inner
    // absolute value. The tolerance lets through a turn of up to about 1.6 degrees.
    return std::abs(std::abs(q.w) - 1) < 1e-4f;
}

}  // namespace

std::vector<std::string> ObstacleRules::Check(const eng::GameObject& root) {
    std::vector<std::string> out;
    // The visitor returns true to go on to the next object, so a broken rule never cuts the walk
    // short.
    root.VisitHierarchy(true, [&](eng::GameObject& g) {
        const std::string at = g.transform()->Path() + ": ";
        auto bad = [&](const std::string& rule) { out.push_back(at + rule); };
        // The tests do not exclude each other: a pendulum with L = 30 and R = 95 gets one line for
        // unequal limits and another for reaching 90.
        auto swing = [&](const char* kind, float L, float R, bool pendulum) {
            if (L != R) bad(std::string(kind) + " needs equal limits (leftMaxAngle = rightMaxAngle)");
            if (L <= 0 || R <= 0) bad(std::string(kind) + " needs limits above 0");
            // Euler angles about x turn over past 90 degrees, so the pendulum's read-back breaks.
            if (pendulum && (L >= 90 || R >= 90)) bad(std::string(kind) + " needs limits below 90");
            // Past 180 degrees a turn to one side is the same pose as a smaller turn to the other:
            // 200 reads as -160.
            if (!pendulum && (L >= 180 || R >= 180)) bad(std::string(kind) + " needs limits below 180");
        };
        if (auto* b = g.GetComponent<SwingBoard>()) swing("SwingBoard", b->leftMaxAngle, b->rightMaxAngle, false);
        if (auto* b = g.GetComponent<SO_Ball>()) swing("SO_Ball", b->leftMaxAngle, b->rightMaxAngle, true);
        if (g.GetComponent<SwingBoardReset>() && !onOrBelow<SwingBoard>(g)) bad("SwingBoardReset without a SwingBoard");
        if (g.GetComponent<So_BallReset>() && !onOrBelow<SO_Ball>(g)) bad("So_BallReset without an SO_Ball");
        if (g.GetComponent<PitfallReset>() && !onOrBelow<Pitfall>(g)) bad("PitfallReset without a Pitfall");
        if (g.GetComponent<BalanceBeamReset>() && !onOrBelow<BalanceBeam>(g))
            bad("BalanceBeamReset without a BalanceBeam");
        // These two must share one object, since MovePlatformReset::set looks for the movedimian
        // on its own object and not below.
        const bool mover = g.GetComponent<movedimian>() != nullptr;
        if (g.GetComponent<MovePlatformReset>() && !mover) bad("MovePlatformReset without a movedimian beside it");
        if (mover && !g.GetComponent<MovePlatformReset>()) bad("movedimian without a MovePlatformReset beside it");
        if (g.GetComponent<BalanceBeam>() && !g.GetComponent<eng::BoxCollider>())
            bad("BalanceBeam needs a box collider");
        // The trapdoor shuts to zero world rotation, so one built at an angle would not return to
        // its built pose.
        if (g.GetComponent<Pitfall>() && !unrotated(*g.transform())) bad("Pitfall must be unrotated when shut");
        if (g.GetComponent<Pitfall>()) {
            // The ragdoll knows the trapdoor by the name of the object it touches.
            bool named = false;
            g.VisitHierarchy(true, [&](eng::GameObject& part) {
                // Plain assignment is enough here: the walk stops at the first match, so no later
                // part can overwrite a true.
                named = part.name() == "Pitfall" && part.GetComponent<eng::Collider>();
                return !named;
            });
            if (!named) bad("a trapdoor's collider is on an object named \"Pitfall\" so the ragdoll knows it");
        }
        if (g.GetComponent<FloatPlatform>()) {
            if (!g.GetComponent<eng::Rigidbody>()) bad("FloatPlatform needs a rigid body");
            if (!g.transform()->parent()) bad("FloatPlatform belongs to a group (a parent)");
        }
        // PullCube::Start destroys the component when either of these is absent, leaving the cube
        // unconfigured.
        if (auto* p = g.GetComponent<PullCube>()) {
            if (!g.GetComponent<movedimian2>()) bad("PullCube without a movedimian2 beside it");
            if (!p->to) bad("PullCube without a `to` point");
        }
        if (auto* r = g.GetComponent<RopeScripte>()) {
            if (!g.GetComponent<SceneDeleteTrigger>()) bad("RopeScripte needs a SceneDeleteTrigger beside it");
            // The anchor is tested before it is used. Its body is what the first link's joint is
            // connected to.
            if (!r->tt || !r->tt->GetComponent<eng::Rigidbody>()) bad("RopeScripte needs an anchor `tt` with a body");
        }
        return true;
    });
    return out;
}
