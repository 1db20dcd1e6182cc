#pragma once
// Runs init() of the character cards early, in array order, so each card's model
// is shown or hidden before anything else wakes.
#include <vector>

#include "engine/Component.h"

class CharacterItem;

class InitMans : public eng::Component {
    ENG_OBJECT(InitMans, eng::Component)

    std::vector<eng::Ref<CharacterItem>> items;

    void Awake() override;
};
