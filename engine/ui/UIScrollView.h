#pragma once
// Scrolls the widgets of a clipping panel. It sits on the panel's object; drags
// (forwarded by UIDragScrollView on the content) move the panel object and shift
// its clip offset back, so the content slides under a still window. Released, the
// content keeps its momentum and, with MomentumAndSpring, springs back inside the
// panel when pulled past an end (dragging past an end moves it half as far).
// Scroll bars follow the content and move it when dragged; the wheel moves it by
// scrollWheelFactor.
// It also reports where its content stands as `value`, 0 at the start of the
// content and 1 at its end (left to right, top to bottom), raising
// onValuseChange at every scroll-bar update.
#include "engine/Component.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/ValueEvent.h"

namespace eng::ui {

class UIPanel;
class UIProgressBar;

class UIScrollView : public Component {
    ENG_OBJECT(UIScrollView, Component)

    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool smoothDragStart = true;
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35;
    Vector2 customMovement{1, 0};
    Ref<UIProgressBar> horizontalScrollBar;
    Ref<UIProgressBar> verticalScrollBar;

    Delegate<> onDragStarted;
    Delegate<> onDragFinished;  // the content came to rest after a drag
    Delegate<> onMomentumMove;

    using OnValuseChange = std::function<void(float value)>;
    float value = 0;  // the position last computed; content that fits reads 0
    ValueEvent<float> onValuseChange;
    uint64_t add_onValuseChange(OnValuseChange fn) { return onValuseChange.add(std::move(fn)); }
    void remove_onValuseChange(uint64_t id) { onValuseChange.remove(id); }

    float Value() const { return value; }
    // Subscribers hear the new value while the field still holds the old one.
    void setValue(float v);
    // Recomputes value from the content's bounds and the panel's clip region and
    // raises the event (also when the value has not changed).
    void UpdateValue();
    // Shows the content at a relative position along the view's axis, without a
    // scroll-bar update (so value stays as it is).
    void Myscroll(float v);

    UIPanel* panel() const;
    // Content bounds in the panel's local space.
    Bounds2 bounds() const;
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;
    bool isDragging() const { return pressed_ && dragStarted_; }
    Vector3 currentMomentum() const { return momentum_; }
    void setMomentum(const Vector3& m) { momentum_ = m; }
    // The world point under the finger at the last press or drag step.
    Vector3 lastDragPosition() const { return lastPos_; }
    void setLastDragPosition(const Vector3& p) { lastPos_ = p; }
    // An offset in the view's own axes, kept to its movement as a drag is.
    Vector3 RestrictToMovement(const Vector3& offset) const { return Filter(offset); }

    // Moves the content by an offset in the panel object's parent space.
    void MoveRelative(const Vector3& relative);
    void MoveAbsolute(const Vector3& worldOffset);
    // Pulls the content back inside the clip region; true when it was outside.
    bool RestrictWithinBounds(bool instant);
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    // Shows the content at a relative position: 0 left/top, 1 right/bottom.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    void ResetPosition();
    virtual void UpdateScrollbars(bool recalculateBounds);

    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnScrollBar();
    Vector3 Filter(Vector3 offset) const;
    void DisableSpring();

    Ref<UIPanel> panel_;
    bool pressed_ = false;
    bool dragStarted_ = false;
    bool ignoreScrollBars_ = false;
    bool notifiedFinished_ = true;
    Vector3 momentum_{0, 0, 0};
    Vector3 lastPos_{0, 0, 0};
    float scroll_ = 0;
    uint64_t hSub_ = 0, vSub_ = 0;
    Ref<UIProgressBar> hHooked_, vHooked_;
};

}  // namespace eng::ui
