#pragma once
// A standing figure made of rigid-body parts: upright and idle, its parts without
// gravity, until something bumps into any part; then it collapses under physics
// for the rest of the scene.
#include <vector>

#include "engine/Component.h"

namespace eng {
class Rigidbody;
}

class PlayerTriggerCreator : public eng::Component {
    ENG_OBJECT(PlayerTriggerCreator, eng::Component)

    std::vector<eng::Ref<eng::Rigidbody>> rs;  // every part
    bool dao = false;                          // knocked over

    void Start() override;
    void Update() override;
    void peng();
};
