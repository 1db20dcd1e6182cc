/*
 * Builds tutorial steps on child objects named after their types, links them in list order and
 * starts the first; from there each step starts its successor itself. The steps keep
 * updateTutorials up to date through Register, which ignores duplicates, and Unregister.
 */
#include "framework/tutorials/TutorialManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/GameObjectHelper.h"

ENG_REGISTER(Qv::Tutorials::TutorialManager) {
    ENG_FIELD(updateTutorials);
    ENG_FIELD(currentTutorial);
}

namespace Qv::Tutorials {

void TutorialManager::Register(AbsTutorial* tutorial) {
    for (auto& t : updateTutorials)
        if (t.get() == tutorial) return;
    updateTutorials.emplace_back(tutorial);
}

void TutorialManager::Unregister(AbsTutorial* tutorial) {
    auto it = std::find_if(updateTutorials.begin(), updateTutorials.end(), [&](auto& t) { return t.get() == tutorial; });
    if (it != updateTutorials.end()) updateTutorials.erase(it);
}

AbsTutorial* TutorialManager::FindOrNewTutorial(const eng::TypeInfo& tutorialType) {
    eng::GameObject* child = Qv::GameObjects::GameObjectHelper::FindOrNew(tutorialType.shortName, tutorialType.shortName, gameObject());
    // Null when the component is not an AbsTutorial; callers test for it.
    return dynamic_cast<AbsTutorial*>(Qv::Components::ComponentHelper::Get(child, tutorialType));
}

void TutorialManager::StartT(AbsTutorial* tutorial) {
    if (eng::IsAlive(tutorial) && !tutorial->destroyPending()) tutorial->StartTutorial();
}

void TutorialManager::StartT(const eng::TypeInfo& tutorialType) {
    AbsTutorial* step = FindOrNewTutorial(tutorialType);
    if (!step) return;
    // Must precede StartT, as StartTutorial throws without a manager.
    step->tutorialManager = this;
    StartT(step);
}

void TutorialManager::StartTutorials(const std::vector<const eng::TypeInfo*>& tutorialTypes) {
    if (tutorialTypes.empty()) return;
    AbsTutorial* first = FindOrNewTutorial(*tutorialTypes[0]);
    // For types A, B, C the pairs are A-B and B-C. B is looked up twice, and the chain holds only
    // because both lookups reach the same child.
    for (size_t i = 0; i + 1 < tutorialTypes.size(); ++i) {
        AbsTutorial* a = FindOrNewTutorial(*tutorialTypes[i]);
        AbsTutorial* b = FindOrNewTutorial(*tutorialTypes[i + 1]);
        if (a) a->tutorialManager = this;
        if (b) b->tutorialManager = this;
        if (a) a->nextTutorial = b;
    }
    if (first && !first->destroyPending()) {
        // A list of one type never enters the loop, so the manager is set here as well.
        first->tutorialManager = this;
        StartT(first);
    }
}

}  // namespace Qv::Tutorials
