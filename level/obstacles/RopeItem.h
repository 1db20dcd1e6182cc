#pragma once
// A rope link other than the last: hands each trigger contact to the rope's end.
#include "engine/Component.h"
#include "engine/GameObject.h"

class RopeItem : public eng::Component {
    ENG_OBJECT(RopeItem, eng::Component)

    eng::Ref<eng::GameObject> end;  // the rope's last link

    void OnTriggerEnter(eng::Collider* other) override;
};
