#pragma once
// Callbacks for the touches on one object, for code that does not want a
// component of its own: Get(object).onClick.Add(f) appends, .Set(f) replaces.
#include "engine/Component.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UIEventListener : public Component, public UIEventReceiver {
    ENG_OBJECT(UIEventListener, Component)

    Delegate<GameObject*> onClick;
    Delegate<GameObject*, bool> onPress;
    Delegate<GameObject*, bool> onHover;
    Delegate<GameObject*, bool> onSelect;
    Delegate<GameObject*> onDragStart;
    Delegate<GameObject*, Vector2> onDrag;
    Delegate<GameObject*> onDragEnd;
    Delegate<GameObject*, GameObject*> onDrop;  // (this object, the object dragged onto it)
    Delegate<GameObject*, float> onScroll;

    // The object's listener, added when it has none.
    static UIEventListener* Get(GameObject* go);

    void OnPress(bool pressed) override { onPress(gameObject(), pressed); }
    void OnClick() override { onClick(gameObject()); }
    void OnHover(bool over) override { onHover(gameObject(), over); }
    void OnSelect(bool selected) override { onSelect(gameObject(), selected); }
    void OnDragStart() override { onDragStart(gameObject()); }
    void OnDrag(Vector2 delta) override { onDrag(gameObject(), delta); }
    void OnDragEnd() override { onDragEnd(gameObject()); }
    void OnDrop(GameObject* dragged) override { onDrop(gameObject(), dragged); }
    void OnScroll(float delta) override { onScroll(gameObject(), delta); }
};

}  // namespace eng::ui
