/*
 * Checks the order in which QvIkManager runs its solvers and what one solver does to its bone.
 * Solvers enter the manager's sorted list when their object becomes active; an engine step then
 * asks each listed solver in turn, and a solver with an enabled target turns its bone and passes
 * the solve on to its solver parent. A recording subclass writes the name of each asked solver to
 * a shared list, so the tests can compare whole call sequences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "rigging/QvIkManager.h"
#include "rigging/QvIkSolver.h"
#include "rigging/QvIkSolverTarget.h"

namespace {

using eng::Vector3;

// Shared by all the recording solvers, which are made by AddComponent and know nothing of the
// fixture. The fixture's constructor clears it so names from one test do not reach the next.
std::vector<std::string> gSolved;

// Notes every solve, then solves as usual.
class RecordingSolver : public QvIkSolver {
public:
    // The name is noted before the base call because that call may go on to the parent; noting it
    // afterwards would list the parent ahead of the child.
    void OnSolve(QvIkSolver* child) override {
        gSolved.push_back(gameObject()->name());
        QvIkSolver::OnSolve(child);
    }
};

class IkSolverChainTest : public ::testing::Test {
protected:
    IkSolverChainTest() { gSolved.clear(); }

    // A bone whose solver registers once its fields are set; with a target at `at`
    // unless `at` is null.
    RecordingSolver* Solver(const std::string& name, int order, const Vector3* at, eng::Transform* parent = nullptr) {
        auto* g = new eng::GameObject(name);
        if (parent) g->transform()->SetParent(parent, false);
        // Registration happens on activation and sorts by solveOrder, so the object stays inactive
        // until its order and target are in place.
        g->SetActive(false);
        auto* s = g->AddComponent<RecordingSolver>();
        s->solveOrder = order;
        if (at) {
            auto* t = (new eng::GameObject(name + " Aim"))->AddComponent<QvIkSolverTarget>();
            t->transform()->setPosition(*at);
            s->solverTarget = t;
        }
        g->SetActive(true);
        return s;
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (const auto& s : QvIkManager::Instance()->ikSolvers) out.push_back(s->gameObject()->name());
        return out;
    }

    eng::Engine engine;
    const Vector3 ahead{0, 0, 5};
};

TEST_F(IkSolverChainTest, SolversRegisterOnceSortedByOrderAndSolveInThatOrder) {
    // The highest order registers first, so a list kept in order of arrival would fail the check
    // below.
    RecordingSolver* three = Solver("three", 3, &ahead);
    Solver("one", 1, &ahead);
    Solver("two", 2, &ahead);
    QvIkManager* manager = QvIkManager::Instance();
    EXPECT_EQ(manager->gameObject()->name(), "_QvIkManager");
    // Already listed from its activation; a second entry would make it solve twice per frame.
    manager->Register(three);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(three->ikManager.get(), manager);

    engine.Step(1);
    EXPECT_EQ(gSolved, (std::vector<std::string>{"one", "two", "three"}));

    manager->Unregister(three);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(three->ikManager);
    manager->Unregister(three);  // not listed: nothing
    EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(IkSolverChainTest, AChildTurnsTowardItsTargetThenSolvesItsParentWithinLimits) {
    // The look-at stands the bone's forward square to the line to its target and its
    // up axis: a target straight ahead turns a free bone to face +x (yaw 90).
    RecordingSolver* shoulder = Solver("shoulder", 5, &ahead);
    RecordingSolver* elbow = Solver("elbow", 1, &ahead, shoulder->transform());
    elbow->transform()->setLocalPosition({0, 0, 1});
    // Set after registration, which works because the solver parent is followed at solve time.
    elbow->solverParent = shoulder;
    shoulder->yLimit = {-30, 30};

    // The elbow, order 1, runs first and calls on the shoulder; the shoulder, order 5, then gets
    // its own turn from the manager, which makes three entries.
    engine.Step(1);
    EXPECT_EQ(gSolved, (std::vector<std::string>{"elbow", "shoulder", "shoulder"})) << "the child asks its parent, "
                                                                                        "then the parent's own turn";
    EXPECT_NEAR(shoulder->transform()->localEulerAngles().y, 30.0f, 1e-3f) << "clamped from 90";
    EXPECT_NEAR(shoulder->tempLocalEuler.y, 90.0f, 1e-3f) << "the angle as read, before the clamp";
    const Vector3 elbowEuler = elbow->transform()->localEulerAngles();
    // The elbow turned while the shoulder was still unrotated, so its local yaw is the full 90.
    // The shoulder's later turn carries it along without changing its local angles.
    EXPECT_NEAR(elbowEuler.y, 90.0f, 1e-3f) << "free: turned fully, before its parent moved it";
    // Compared as a difference because an angle just below zero may read as nearly 360.
    EXPECT_NEAR(eng::Math::DeltaAngle(0, elbowEuler.x), 0.0f, 1e-3f);
}

TEST_F(IkSolverChainTest, CalcEulerWrapsThenClampsMinimumFirst) {
    RecordingSolver* s = Solver("bone", 0, &ahead);
    struct Case {
        float angle;
        eng::Vector2 limit;
        float want;
    };
    // Angles are first brought into -180 up to but not including 180: 350 becomes -10, 200 becomes
    // -160 and clamps to -30, and 180 becomes -180 and clamps to -30 too. With limits 10 to 5, 0
    // is raised to 10 and then lowered to 5; clamping to the maximum first would end at 10.
    const Case cases[] = {
        {350, {-30, 30}, -10}, {200, {-30, 30}, -30}, {180, {-30, 30}, -30}, {45, {-30, 30}, 30},
        {0, {10, 5}, 5},       {300, {10, 5}, 5},     {179, {-180, 180}, 179},
    };
    for (const Case& c : cases) {
        s->xLimit = s->yLimit = s->zLimit = c.limit;
        const Vector3 out = s->CalcEuler({c.angle, c.angle, c.angle});
        EXPECT_FLOAT_EQ(out.x, c.want) << c.angle << " in " << c.limit.x << ".." << c.limit.y;
        EXPECT_FLOAT_EQ(out.y, c.want);
        EXPECT_FLOAT_EQ(out.z, c.want);
    }
}

TEST_F(IkSolverChainTest, ASolverWithoutTargetGetsADisabledOneAndIdles) {
    RecordingSolver* parent = Solver("parent", 0, &ahead);
    RecordingSolver* idle = Solver("idle", 1, nullptr);
    idle->solverParent = parent;
    ASSERT_TRUE(idle->solverTarget);
    eng::GameObject* made = idle->solverTarget->gameObject();
    EXPECT_EQ(made->name(), "idle Target");
    EXPECT_EQ(made->transform()->parent(), QvIkManager::Instance()->transform());
    EXPECT_FALSE(idle->solverTarget->enabled());
    EXPECT_EQ(idle->targetTransform.get(), made->transform());

    const eng::Quaternion before = idle->transform()->rotation();
    // With both targets disabled the manager still calls each solver, but no bone turns and idle
    // does not call its parent.
    parent->solverTarget->setEnabled(false);
    engine.Step(1);
    EXPECT_EQ(idle->transform()->rotation(), before);
    EXPECT_EQ(gSolved, (std::vector<std::string>{"parent", "idle"})) << "each asked, neither turned nor passed on";

    gSolved.clear();
    // The parent, order 0, is asked by the manager first; idle then solves and passes on, which
    // asks the parent again although its own target is still disabled.
    idle->solverTarget->setEnabled(true);
    engine.Step(1);
    EXPECT_EQ(gSolved, (std::vector<std::string>{"parent", "idle", "parent"}));
}

TEST_F(IkSolverChainTest, ADestroyedSolverLeavesTheListAndIsNotSolved) {
    Solver("keep", 0, &ahead);
    RecordingSolver* gone = Solver("gone", 1, &ahead);
    // Destroyed after registering but before the first step, so the solver has to be out of the
    // list by the time solving starts.
    eng::Destroy(gone->gameObject());
    engine.Step(1);
    EXPECT_EQ(gSolved, std::vector<std::string>{"keep"});
    EXPECT_EQ(Listed(), std::vector<std::string>{"keep"});
}

}  // namespace
