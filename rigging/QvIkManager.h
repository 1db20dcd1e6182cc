#pragma once
// Keeps every QvIkSolver of the scene in one list sorted by solveOrder and solves
// them all after every frame, lowest order first. A solver with a parent solves
// its parent too, so a parent may turn more than once a frame.
#include <vector>

#include "engine/Object.h"
#include "framework/SingletonScript.h"

class QvIkSolver;

class QvIkManager : public Qv::Cs::SingletonScript<QvIkManager> {
    ENG_OBJECT(QvIkManager, eng::Component)

    // Sorted by solveOrder; each solver once. Destroyed solvers leave it.
    std::vector<eng::Ref<QvIkSolver>> ikSolvers;

    void Awake() override;
    void LateUpdate() override;

    // Appends (once) and sorts; the solver's ikManager becomes this manager.
    void Register(QvIkSolver* solver);
    // Removes it and clears its ikManager; nothing when it is not listed.
    void Unregister(QvIkSolver* solver);

private:
    std::vector<eng::Ref<QvIkSolver>>::iterator Find(const QvIkSolver* solver);
};
