#pragma once
// A light look-at solver for one bone of a chain. While its target component is
// enabled, the bone turns so that its forward axis stands square to both the line
// to the target and its own up axis, its local Euler angles are clamped to the
// limits, and the solver asks its parent solver (towards the chain's root) to do
// the same. Registers with QvIkManager at creation; a solver made without a
// target gets a disabled one under the manager, so it idles until that target is
// enabled. Destroying a solver takes it off the manager's list.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class QvIkManager;
class QvIkSolverTarget;

class QvIkSolver : public eng::Component {
    ENG_OBJECT(QvIkSolver, eng::Component)

    int solveOrder = 0;  // lower solves first
    eng::Ref<QvIkManager> ikManager;
    eng::Ref<QvIkSolver> solverParent;
    eng::Ref<QvIkSolverTarget> solverTarget;  // its enabled flag switches this solver
    eng::Vector2 xLimit{-180, 180};           // local Euler limits in degrees: x minimum, y maximum
    eng::Vector2 yLimit{-180, 180};
    eng::Vector2 zLimit{-180, 180};
    eng::Ref<eng::Transform> selfTransform;    // cached at creation
    eng::Ref<eng::Transform> targetTransform;  // cached at creation
    eng::Vector3 tempLocalEuler{0};            // the last angles read and clamped

    void Awake() override;
    void OnDestroy() override;

    // One solve of this bone and, through solverParent, of the rest of the chain.
    // solverChild (the solver that asked, null from the manager) is not read.
    // A missing target or transform throws std::logic_error naming the solver.
    virtual void OnSolve(QvIkSolver* solverChild);

    // Turns tf to look at its position + cross(position - worldPosition, up), world up as hint.
    static void BoneLookAt(eng::Transform* tf, const eng::Vector3& worldPosition, const eng::Vector3& up);
    // Each angle into -180..180 (350 is -10), then clamped: minimum first, maximum last,
    // so crossed limits give the maximum.
    eng::Vector3 CalcEuler(const eng::Vector3& euler) const;
};
