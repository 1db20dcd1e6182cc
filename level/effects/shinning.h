#pragma once
// The shield effect's blink: change() moves the alpha of the materials of its
// first three children by `s` per second, turning at 0 and 1 (out in 1/6 s and
// back in 1/6 s). It changes only when called.
#include <array>

#include "engine/Component.h"
#include "engine/render/Material.h"

class shinning : public eng::Component {
    ENG_OBJECT(shinning, eng::Component)

    float a = 1;   // current alpha
    float s = -6;  // alpha change per second
    std::array<eng::Material*, 3> m{};

    void Awake() override;
    void change();
};
