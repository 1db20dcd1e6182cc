#pragma once
// A tutorial zone: the first contact after play began opens its prompt.
#include "engine/Component.h"

class TextController;

class TextTrigger : public eng::Component {
    ENG_OBJECT(TextTrigger, eng::Component)

    int num = 0;  // the 1-based step
    eng::Ref<TextController> tc;
    bool showing = false;  // this zone has fired

    void OnTriggerEnter(eng::Collider* other) override;
};
