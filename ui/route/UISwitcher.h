#pragma once
// Shows one panel of a scene at a time and popups over it, by object name; keeps
// the panel shown last (current) and the one before it (last). It sits on "_UI"
// beside the click router and is reached through the router's built-in actions.
//
// Names are looked up in the lists first; a name not listed is looked up among the
// active scene objects and, when found, appended, so it acts on its first use.
// Lists may be filled in scene data (a hidden object can only be found that way).
// No operation throws: errors are logged and the operation ends.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class UISwitcher : public eng::Component {
    ENG_OBJECT(UISwitcher, eng::Component)

    static inline eng::Ref<UISwitcher> sUISwitcher;

    std::vector<eng::Ref<eng::GameObject>> gameObjects;  // the panels
    std::vector<eng::Ref<eng::GameObject>> popups;
    eng::Ref<eng::GameObject> last;
    eng::Ref<eng::GameObject> current;

    // The cached switcher, else the one of "_UI" (object and component made when missing).
    static UISwitcher* GetInstance();

    void Awake() override;

    // Shows every listed panel of that name and hides every other listed panel.
    void Show(const std::string& name);
    void Hide(const std::string& name);
    void ShowPopup(const std::string& name);
    void HidePopup(const std::string& name);
    // The common step: records the panel change and sets the object's active state.
    void Show(eng::GameObject* go, bool show);
};
