/*
 * Carries a tutorial step from start to end and on to its successor. StartTutorial registers an
 * undone step with the manager and calls OnStart; EndTutorial marks it done, unregisters it, calls
 * OnEnd and starts the next. A step already done goes straight to EndTutorial, without OnStart or
 * OnEnd.
 */
#include "framework/tutorials/AbsTutorial.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "framework/tutorials/TutorialManager.h"

ENG_REGISTER(Qv::Tutorials::AbsTutorial) {
    ENG_FIELD(tutorialManager);
    ENG_FIELD(nextTutorial);
}

namespace Qv::Tutorials {

TutorialManager& AbsTutorial::Manager() const {
    TutorialManager* m = tutorialManager.get();
    if (!m) throw std::logic_error("tutorial step " + type().shortName + " has no tutorial manager");
    return *m;
}

std::string AbsTutorial::GetKey() const { return "T_" + type().shortName; }

void AbsTutorial::SetDone(bool done) { eng::PrefStore::global().setInt(GetKey(), done ? 1 : 0); }

bool AbsTutorial::GetDone() const { return eng::PrefStore::global().getInt(GetKey(), 0) == 1; }

void AbsTutorial::StartTutorial() {
    TutorialManager& manager = Manager();
    if (!GetDone()) {
        manager.Register(this);
        // Set before OnStart, which may end the step at once; set afterwards, it would overwrite
        // the successor that EndTutorial made current.
        manager.currentTutorial = this;
        OnStart();
        return;
    }
    EndTutorial();
}

void AbsTutorial::EndTutorial() {
    if (ended_) return;
    // Set first, so that an OnEnd calling EndTutorial again returns at once.
    ended_ = true;
    TutorialManager& manager = Manager();
    if (!GetDone()) {
        SetDone(true);
        manager.Unregister(this);
        OnEnd();
    }
    AbsTutorial* next = nextTutorial.get();
    if (next && !next->destroyPending())
        next->StartTutorial();
    else
        manager.currentTutorial = nullptr;
    eng::Destroy(gameObject());
}

}  // namespace Qv::Tutorials
