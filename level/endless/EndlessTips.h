#pragma once
// The endless mode notice: on a low-tier device it says the mode needs a better one.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

class EndlessTips : public eng::Component {
    ENG_OBJECT(EndlessTips, eng::Component)

    eng::Ref<eng::ui::UILabel> text;  // scene setting; the label on this object when unset

    void Awake() override;
};
