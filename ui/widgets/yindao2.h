#pragma once
// The daily-reward hint of the main menu: it shows until the day's reward has been
// claimed (or at once vanishes when none waits), then never again
// ("yindaomeirijiangli" stored).
#include "engine/Component.h"

class VexaMainPage;

class yindao2 : public eng::Component {
    ENG_OBJECT(yindao2, eng::Component)

    eng::Ref<VexaMainPage> ui;

    void Awake() override;
    void Update() override;
};
