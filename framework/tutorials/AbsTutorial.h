#pragma once
// A tutorial step: a component on a child object of its manager. Ending it marks
// it done in the preference store (integer 1 under "T_" + its class name), starts
// the next step and removes its own object; a step already done is passed over
// when started, so each runs once for as long as the marks last.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Qv::Tutorials {

class TutorialManager;

class AbsTutorial : public eng::Component {
    ENG_OBJECT(AbsTutorial, eng::Component)

    eng::Ref<TutorialManager> tutorialManager;
    eng::Ref<AbsTutorial> nextTutorial;

    virtual void OnStart() = 0;
    virtual void OnEnd() = 0;
    // Needs tutorialManager (std::logic_error without one).
    virtual void StartTutorial();
    // Ends the step once: a second call does nothing.
    virtual void EndTutorial();
    virtual std::string GetKey() const;
    virtual void SetDone(bool done);
    virtual bool GetDone() const;

private:
    TutorialManager& Manager() const;
    bool ended_ = false;
};

}  // namespace Qv::Tutorials
