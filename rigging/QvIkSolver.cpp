/*
 * Turns one bone towards its target and passes the solve up the chain. Awake registers with the
 * manager, makes sure there is a target and caches both transforms, which OnSolve needs. OnSolve
 * then aims, clamps and calls the parent.
 */
#include "rigging/QvIkSolver.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "rigging/QvIkManager.h"
#include "rigging/QvIkSolverTarget.h"

ENG_REGISTER(QvIkSolver) {
    ENG_FIELD(solveOrder);
    ENG_FIELD(solverParent);
    ENG_FIELD(solverTarget);
    ENG_FIELD(xLimit);
    ENG_FIELD(yLimit);
    ENG_FIELD(zLimit);
}

void QvIkSolver::Awake() {
    QvIkManager* manager = QvIkManager::Instance();
    // The list is sorted during registration, so a solveOrder changed later takes effect only when
    // another solver registers.
    manager->Register(this);
    if (!solverTarget) {
        auto* holder = new eng::GameObject(gameObject()->name() + " Target");
        QvIkSolverTarget* t = holder->AddComponent<QvIkSolverTarget>();
        holder->transform()->SetParent(manager->transform(), false);
        holder->transform()->setLocalPosition({0, 0, 0});
        holder->transform()->setLocalEulerAngles({0, 0, 0});
        t->setEnabled(false);
        solverTarget = t;
    }
    selfTransform = transform();
    targetTransform = solverTarget->transform();
}

void QvIkSolver::OnDestroy() {
    if (QvIkManager* m = ikManager.get()) m->Unregister(this);
}

void QvIkSolver::OnSolve(QvIkSolver* solverChild) {
    const char* missing = !solverTarget ? "solverTarget" : !selfTransform ? "selfTransform" : !targetTransform ? "targetTransform" : nullptr;
    if (missing)
        throw std::logic_error("QvIkSolver on " + gameObject()->name() + ": " + missing + " is missing");
    if (!solverTarget->enabled()) return;
    BoneLookAt(selfTransform, targetTransform->position(), selfTransform->up());
    tempLocalEuler = selfTransform->localEulerAngles();
    selfTransform->setLocalEulerAngles(CalcEuler(tempLocalEuler));
    // The climb ends at a solver without a parent or with a disabled target, so parent links must
    // not form a loop.
    if (QvIkSolver* parent = solverParent.get()) parent->OnSolve(this);
}

void QvIkSolver::BoneLookAt(eng::Transform* tf, const eng::Vector3& worldPosition, const eng::Vector3& up) {
    const eng::Vector3 at = tf->position();
    // With the bone at the origin, the target at (0,0,5) and up (0,1,0), the cross product is
    // (5,0,0), so the bone faces +x.
    tf->LookAt(at + glm::cross(at - worldPosition, up), eng::Math::Up());
}

eng::Vector3 QvIkSolver::CalcEuler(const eng::Vector3& euler) const {
    auto one = [](float v, const eng::Vector2& limit) {
        // Unwrapping comes before clamping: with limits -30 to 30, 190 becomes -170 and ends at
        // -30, not 30.
        if (v >= 180.0f) v -= 360.0f;
        v = std::max(v, limit.x);
        return std::min(v, limit.y);
    };
    return {one(euler.x, xLimit), one(euler.y, yLimit), one(euler.z, zLimit)};
}
