#pragma once
// The menu guidance overlay: it stays only while the profile's guidance is pending.
#include "engine/Component.h"

class yindao : public eng::Component {
    ENG_OBJECT(yindao, eng::Component)

    void Awake() override;
};
