#pragma once
// Scale feedback for a clickable object: the target grows a little under the
// mouse and when pressed, easing back to the scale it started with. A `choose`
// marker (shows the button as picked) is hidden when the button starts; pages
// show it.
#include "engine/Component.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UIButtonScale : public Component, public UIEventReceiver {
    ENG_OBJECT(UIButtonScale, Component)

    Ref<Transform> tweenTarget;  // none: this object
    Vector3 hover{1.1f, 1.1f, 1.1f};
    Vector3 pressed{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;
    Ref<GameObject> choose;  // may be absent

    // The target's scale when it started; feedback multiplies it.
    Vector3 baseScale() const { return scale_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPress(bool down) override;
    void OnHover(bool over) override;

protected:
    Transform* target() const;
    void ScaleTo(const Vector3& factor);

private:
    Vector3 scale_{1, 1, 1};
    bool started_ = false;
};

}  // namespace eng::ui
