#pragma once
// The resource bar: coins, diamonds, energy as "points/limit" and the time to the
// next energy point. It follows the profile's change events while enabled.
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class VexaResourcesTitle : public eng::Component {
    ENG_OBJECT(VexaResourcesTitle, eng::Component)

    eng::Ref<eng::ui::UILabel> cash;
    eng::Ref<eng::ui::UILabel> diamond;
    eng::Ref<eng::ui::UILabel> power;
    eng::Ref<eng::ui::UILabel> power_timer;

    Corvel::Constant::MyEnvironment& environment();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void refresh();
    // t: whole seconds run on the refill clock.
    void setPowerTime(int t);
    void find(eng::Transform* t);

private:
    Corvel::Constant::MyEnvironment* _environment = nullptr;
};
