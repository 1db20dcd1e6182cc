#pragma once
// Listens to scene changes and does nothing with them.
#include "engine/Component.h"

class LvList : public eng::Component {
    ENG_OBJECT(LvList, eng::Component)

    void SetScene(int) {}
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};
