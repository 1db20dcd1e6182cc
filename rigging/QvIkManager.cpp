/*
 * Keeps the solver list in order and runs it once per frame. Register and Unregister change the
 * list and the solver's back reference together, so the two agree. LateUpdate drops dead
 * references before it solves in list order.
 */
#include "rigging/QvIkManager.h"

#include <algorithm>

#include "rigging/QvIkSolver.h"

ENG_REGISTER(QvIkManager) {}

std::vector<eng::Ref<QvIkSolver>>::iterator QvIkManager::Find(const QvIkSolver* solver) {
    return std::find_if(ikSolvers.begin(), ikSolvers.end(), [solver](const eng::Ref<QvIkSolver>& s) { return s.get() == solver; });
}

void QvIkManager::Awake() { SingletonScript<QvIkManager>::Awake(); }

void QvIkManager::Register(QvIkSolver* solver) {
    if (!solver) return;
    if (Find(solver) != ikSolvers.end()) return;
    ikSolvers.emplace_back(solver);
    solver->ikManager = this;
    // Stable, so solvers of one order keep the order they registered in.
    std::stable_sort(ikSolvers.begin(), ikSolvers.end(), [](const eng::Ref<QvIkSolver>& a, const eng::Ref<QvIkSolver>& b) {
        // The list can hold destroyed solvers until the next LateUpdate, so an empty reference
        // sorts as order 0 instead of being read.
        const int ao = a ? a->solveOrder : 0, bo = b ? b->solveOrder : 0;
        return ao < bo;
    });
}

void QvIkManager::Unregister(QvIkSolver* solver) {
    auto it = Find(solver);
    if (it == ikSolvers.end() || !solver) return;
    ikSolvers.erase(it);
    solver->ikManager = nullptr;
}

void QvIkManager::LateUpdate() {
    // Entries gone since the last frame go first; a solver being destroyed is skipped.
    std::erase_if(ikSolvers, [](const eng::Ref<QvIkSolver>& s) { return !s; });
    // Goes by index and rereads the size, because an OnSolve that changes the list would
    // invalidate iterators.
    for (size_t i = 0; i < ikSolvers.size(); ++i) {
        QvIkSolver* s = ikSolvers[i].get();
        if (!s || s->destroyPending() || s->gameObject()->destroyPending()) continue;
        s->OnSolve(nullptr);
    }
}
