#pragma once
// Orders the level's camera points along the run and chains them. The level
// controller sorts once, on its seventh frame; the points and the sort itself
// belong to the camera-point task.
#include "engine/Component.h"

class CPManager : public eng::Component {
    ENG_OBJECT(CPManager, eng::Component)

    void Clear() {}
    void sort() {}
};
