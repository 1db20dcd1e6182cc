#pragma once
// On each part of a standing figure: any collision of the part knocks the figure
// over.
#include "engine/Component.h"

class PlayerTriggerCreator;

class PlayerTrigger : public eng::Component {
    ENG_OBJECT(PlayerTrigger, eng::Component)

    eng::Ref<PlayerTriggerCreator> car;  // the figure it belongs to

    void OnCollisionEnter(const eng::Collision& collision) override;
};
