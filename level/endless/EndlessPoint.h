#pragma once
// The trigger inside every level body, a direct child of its root. In endless mode
// the runner's first contact asks the manager for the following segment, hands the
// controller this segment's obstacles for the respawns, and removes the segment two
// back. Contacts in the first five frames after the segment was made are ignored.
// Outside endless mode the point removes itself.
#include "engine/Component.h"

class GameController;
class EndlessManager;

class EndlessPoint : public eng::Component {
    ENG_OBJECT(EndlessPoint, eng::Component)

    static constexpr int kSettleFrames = 5;

    eng::Ref<GameController> game;
    eng::Ref<EndlessPoint> next;  // the point of the following segment
    eng::Ref<EndlessPoint> last;  // the point of the previous segment
    eng::Ref<EndlessManager> manager;
    int count = 0;  // frames since creation

    void Start() override;
    void Update() override { ++count; }
    void OnTriggerEnter(eng::Collider* other) override;

    // The segment that holds this point: its parent, or itself when it has none.
    eng::GameObject* segment() const;
};
