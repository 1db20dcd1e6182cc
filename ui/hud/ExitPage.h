#pragma once
// Places the quit-confirmation panel when it opens.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/UIAnchor.h"

class ExitPage : public eng::Component {
    ENG_OBJECT(ExitPage, eng::Component)

    std::vector<eng::Ref<eng::ui::UIAnchor>> tt;
    eng::Ref<eng::ui::UIAnchor> t;
    bool guan = false;  // placed

    void OnEnable() override;
};
