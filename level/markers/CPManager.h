#pragma once
// Orders the level's camera points along the run (toward decreasing x) and chains
// them through `next` and `last`; a point at the same x as the one before it is
// destroyed. Batches chain across sorts through `last` (endless mode sorts after
// each new segment). Registrations have no cap.
#include <vector>

#include "engine/Component.h"

class CameraPoint;
class GameController;
class ThirdPersonController;

class CPManager : public eng::Component {
    ENG_OBJECT(CPManager, eng::Component)

    std::vector<eng::Ref<CameraPoint>> t;  // this batch, in registration order
    eng::Ref<GameController> game;
    eng::Ref<ThirdPersonController> car;
    eng::Ref<CameraPoint> last;  // the last point kept by the previous sort

    int num() const { return static_cast<int>(t.size()); }
    void Add(CameraPoint* point);
    // Forgets the registered points.
    void Clear() { t.clear(); }
    void sort();
};
