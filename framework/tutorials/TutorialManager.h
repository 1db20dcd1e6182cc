#pragma once
// Makes tutorial steps as child objects (one per step class, named after it),
// links them into a chain and starts the first.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/tutorials/AbsTutorial.h"

namespace Qv::Tutorials {

class TutorialManager : public eng::Component {
    ENG_OBJECT(TutorialManager, eng::Component)

    // The steps running now.
    std::vector<eng::Ref<AbsTutorial>> updateTutorials;
    // The step started last.
    eng::Ref<AbsTutorial> currentTutorial;

    void Register(AbsTutorial* tutorial);
    void Unregister(AbsTutorial* tutorial);
    // The child named after the class and its step component, both made when
    // missing; null when the class is no tutorial step.
    AbsTutorial* FindOrNewTutorial(const eng::TypeInfo& tutorialType);
    // Starts the step when it is alive; it must know its manager.
    void StartT(AbsTutorial* tutorial);
    void StartT(const eng::TypeInfo& tutorialType);
    // Links the steps of these classes in order and starts the first (a chain of
    // one is started too). The last step's successor is left as it was.
    void StartTutorials(const std::vector<const eng::TypeInfo*>& tutorialTypes);
    template <typename... Steps>
    void StartTutorials() {
        StartTutorials({&Steps::StaticType()...});
    }
};

}  // namespace Qv::Tutorials
