#pragma once
// The arrow rule the paged lists share: a value near 0 (within 0.001) is the start
// of the list, near 1 its end; a list that is shown again compares exactly.
#include "engine/GameObject.h"

struct PageArrows {
    static void Scroll(eng::GameObject* up, eng::GameObject* down, float value);
    static void Enable(eng::GameObject* up, eng::GameObject* down, float value);
    static void Disable(eng::GameObject* up, eng::GameObject* down);
};
