#pragma once
// Drags a UI camera over a plane of widgets (those under rootForBounds): a drag
// relay on the touch area forwards presses, drags and wheel turns. Released, the
// camera glides on its momentum and, with MomentumAndSpring, springs back when
// its view has left the widgets' bounds.
#include "engine/Component.h"
#include "engine/ui/UIMath.h"

namespace eng::ui {

class UICamera;
class UIRoot;

class UIDraggableCamera : public Component {
    ENG_OBJECT(UIDraggableCamera, Component)

    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Ref<Transform> rootForBounds;
    Vector2 scale{1, 1};
    float scrollWheelFactor = 0;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool smoothDragStart = true;
    float momentumAmount = 35;

    Vector2 currentMomentum() const { return momentum_; }
    void setCurrentMomentum(Vector2 m) { momentum_ = m; }

    virtual void Press(bool isPressed);
    virtual void Drag(Vector2 delta);
    virtual void Scroll(float delta);
    // How far the view lies outside the bounds taken at the last press (world).
    Vector3 CalculateConstrainOffset() const;
    virtual bool ConstrainToBounds(bool immediate);

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    Ref<UICamera> cam_;
    Ref<UIRoot> root_;
    bool pressed_ = false;
    bool dragStarted_ = false;
    Vector2 momentum_{0, 0};
    float scroll_ = 0;
    Bounds2 bounds_;
    void RecalculateBounds();
};

}  // namespace eng::ui
