#pragma once
// The booster hint of the level HUD: gone at creation once the booster tutorial
// has been done. The HUD removes it when the booster shop opens.
#include "engine/Component.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class yindaodaoju : public eng::Component {
    ENG_OBJECT(yindaodaoju, eng::Component)

    Corvel::Constant::MyEnvironment* environment = nullptr;

    void Awake() override;
};
