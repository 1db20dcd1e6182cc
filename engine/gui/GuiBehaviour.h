#pragma once
// A component that draws immediate-mode widgets: the GUI module calls OnGUI once a
// frame, in the UI step, for every enabled one on an active object; only there may
// it call the eng::Gui widgets.
#include "engine/Component.h"

namespace eng {

class GuiBehaviour : public Component {
    ENG_OBJECT(GuiBehaviour, Component)

    GuiBehaviour();
    ~GuiBehaviour() override;

    virtual void OnGUI() = 0;

    // Every live one, in the order they were made.
    static std::vector<Ref<GuiBehaviour>> All();
};

}  // namespace eng
