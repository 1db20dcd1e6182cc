#pragma once
// Eases a scroll view's panel toward a target local position, moving the clip
// offset with it so the content slides under a still clip region; switches off
// at the target and raises onFinished.
#include "engine/Component.h"
#include "engine/ui/Delegate.h"

namespace eng::ui {

class SpringPanel : public Component {
    ENG_OBJECT(SpringPanel, Component)

    Vector3 target{0, 0, 0};
    float strength = 10;
    Delegate<> onFinished;

    static SpringPanel* Begin(GameObject* go, const Vector3& pos, float strength);
    void Update() override;
};

}  // namespace eng::ui
