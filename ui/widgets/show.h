#pragma once
// Opens a page on its first frame.
#include "engine/Component.h"
#include "engine/GameObject.h"

class show : public eng::Component {
    ENG_OBJECT(show, eng::Component)

    eng::Ref<eng::GameObject> page;

    void Update() override;
};
