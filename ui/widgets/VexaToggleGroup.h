#pragma once
// Keeps at most one chosen toggle of a tab bar or picker. A group of type 0 is the
// scene picker: choosing a toggle sets the profile's chosen scene to its number.
#include <vector>

#include "engine/Component.h"
#include "ui/route/HandlerList.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class VexaToggle;

class VexaToggleGroup : public eng::Component {
    ENG_OBJECT(VexaToggleGroup, eng::Component)

    bool isMultipleChoose = false;
    std::vector<eng::Ref<VexaToggle>> toggles;  // the active toggles below, found at creation
    eng::Ref<VexaToggle> current;
    bool isRadio = false;  // a chosen toggle cannot be un-chosen by clicking it
    Corvel::Constant::MyEnvironment* environment = nullptr;
    // The group's `type` (named so here and in data because every engine object has
    // type(), and "type" names a component's type in data): 0 makes the scene
    // picker; a type other than 2 consumes default_item once.
    int groupType = 2;
    HandlerList<void> onHandleAction;

    void Awake() override;
    void Choose(VexaToggle* toggle);
    void UnChoose();
};
