#pragma once
// The description of one clickable object: its built-in action and the panel,
// popup or scene name that action uses, both set in scene data. Pages dispatch on
// the name of the scene object that holds it. A plain UIEvent sends nothing; its
// subclass VexaClick does.
#include <string>

#include "engine/Component.h"
#include "ui/route/UIAction.h"

namespace Qv::UI {

class UIEvent : public eng::Component {
    ENG_OBJECT(UIEvent, eng::Component)

    UIAction uiAction = UIAction::Custom;
    std::string actionValue;

    // Hands this event to the scene's click router.
    void DoAction();
};

}  // namespace Qv::UI
